/*
 * Turns the JSON text of one asset file into detached objects and an optional data asset, in two
 * passes. Build creates everything and writes the plain values straight into the new objects, but
 * puts each reference string on the _pending list. Resolve then looks those up, because a
 * reference may name an object that comes later in the same file. Problems are collected with
 * their place in the document, and reading goes on where it can, so one run reports many of them.
 * A single error is enough for Read to return null; warnings about clamped numbers are not.
 */
#include "platform/assets/AssetReader.h"

#include "platform/assets/AssetReference.h"
#include "platform/assets/Assets.h"
#include "platform/assets/JsonDocument.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <initializer_list>

// Index:
//   [SECTION] Messages       describing values, collecting errors
//   [SECTION] Objects        objects, transforms, components, children, overrides
//   [SECTION] Fields         data assets and field values by kind
//   [SECTION] Ranges         bounded number fields
//   [SECTION] References     resolving references once the file is read

namespace Platform
{
using json = nlohmann::json;

// Pairs a JSON value with its path from the root, so that a reader deep in the file can report
// where a problem is. The value is borrowed from the parsed document, so a Context must not
// outlive _doc.
struct AssetReader::Context
{
    const json* value;
    JsonPath path;

    const json& operator*() const { return *value; }
    const json* operator->() const { return value; }
    // False for a value that is not an object, so it can be asked without checking the kind first.
    bool Has(const char* aKey) const { return value->is_object() && value->contains(aKey); }
    /// The member aKey, or null when there is none (callers check Has first where it matters).
    Context Key(const char* aKey) const
    {
        // Static because the returned Context points at it after this call ends. A missing key
        // therefore reads as JSON null, with a path that still names the key.
        static const json missing;
        const auto it = value->find(aKey); // end() for values that are not objects
        return {it != value->end() ? &*it : &missing, path.Key(aKey)};
    }
    // Nothing is checked here: the caller must know that the value is an array and that aIndex is
    // below its size.
    Context Index(std::size_t aIndex) const { return {&(*value)[aIndex], path.Index(aIndex)}; }
};

// A reference whose text has been parsed but whose target has not been looked up. ReadReference
// queues it and ResolveOne writes the result.
struct AssetReader::PendingReference
{
    const FieldInfo* field;
    // Kept apart from the field because an array element is reported under the array's name.
    std::string fieldName;
    // The address inside the component, asset or array element that receives the pointer when
    // Resolve runs.
    void* storage;
    AssetReference ref;
    // The reference as written in the file, for quoting in messages.
    std::string text;
    JsonPath path;
};

namespace
{
// A short description of a value for messages: "the string \"fast\"", "an object".
// [SECTION] Messages

std::string Describe(const json& aValue)
{
    switch (aValue.type())
    {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return aValue.get<bool>() ? "true" : "false";
    case json::value_t::string:
    {
        std::string text = aValue.get<std::string>();
        // Keeps messages short: a string of 41 bytes or more shows its first 37 and three dots, 40
        // in all.
        if (text.size() > 40)
            text = text.substr(0, 37) + "...";
        return "the string \"" + text + "\"";
    }
    case json::value_t::array:
        return "an array of " + std::to_string(aValue.size());
    case json::value_t::object:
        return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "the number " + aValue.dump();
    default:
        return "an unsupported value";
    }
}

std::string JoinNames(const std::vector<std::pair<std::string, int>>& aMembers)
{
    std::string text;
    for (const auto& [name, value] : aMembers)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string ListKeys(std::initializer_list<const char*> aKeys)
{
    std::string text;
    for (const char* key : aKeys)
        text += (text.empty() ? "" : ", ") + std::string(key);
    return text;
}

// The value of one hex digit in either case, or -1, which ParseHexColor tests for by sign.
int HexDigit(char aChar)
{
    if (aChar >= '0' && aChar <= '9')
        return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f')
        return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F')
        return aChar - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& aText, Color& aColor)
{
    // The lengths count the '#': 1 + 6 digits, or 1 + 8 with alpha.
    if ((aText.size() != 7 && aText.size() != 9) || aText[0] != '#')
        return false;
    // Alpha starts at 1 and stays there for the six-digit form, which fills only the first three
    // channels.
    float channels[4] = {0, 0, 0, 1};
    // For 7 characters i runs from 0 to 2, for 9 from 0 to 3; the digits of channel i stand at 1 +
    // i * 2 and the place after it.
    for (std::size_t i = 0; i * 2 + 1 < aText.size(); ++i)
    {
        const int high = HexDigit(aText[1 + i * 2]);
        const int low = HexDigit(aText[2 + i * 2]);
        if (high < 0 || low < 0)
            return false;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502; "FF" gives exactly 1.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only after all digits have passed, so a bad color text leaves aColor as it was.
    aColor = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
} // namespace

AssetReader::AssetReader(std::string aResourcePath, std::string aFileLabel)
    : _resourcePath(std::move(aResourcePath)), _fileLabel(std::move(aFileLabel)),
      _file(std::make_shared<AssetFile>())
{
    _file->resourcePath = _resourcePath;
    _file->filePath = _fileLabel;
}

// Defined here because PendingReference is a complete type only in this file, and destroying the
// list of them needs that.
AssetReader::~AssetReader() = default;

// Runs both passes on a reader that lives just for this call. aErrors is replaced rather than
// added to, and the file is handed out only when both passes found nothing wrong.
std::shared_ptr<AssetFile> AssetReader::Read(std::string_view aText, std::string aResourcePath,
                                             std::string aFileLabel, std::vector<AssetError>& aErrors)
{
    AssetReader reader(std::move(aResourcePath), std::move(aFileLabel));
    const bool built = reader.Build(aText);
    // Runs even after Build has failed, so that broken references are reported together with the
    // other problems instead of after the next attempt.
    const bool resolved = reader.Resolve();
    aErrors = reader.Errors();
    return built && resolved ? reader.File() : nullptr;
}

// Adds a problem at aPath to the list. aAtKey is set by callers when the key itself is wrong, as
// with an unknown one, rather than its value.
void AssetReader::Error(const JsonPath& aPath, std::string aMessage, bool aAtKey)
{
    // Beyond the limit problems are only counted. Five too many leave MaxErrors entries here, and
    // Resolve adds one last entry saying "and 5 more problems".
    if (_errors.size() >= MaxErrors)
    {
        ++_droppedErrors;
        return;
    }
    AssetError error;
    error.file = _fileLabel;
    if (_doc != nullptr)
        _doc->Locate(aPath, error, aAtKey);
    error.message = std::move(aMessage);
    _errors.push_back(std::move(error));
}

namespace
{
// Reports every key of an object that is not in aAllowed.
template <class ErrorFn>
void CheckKeys(const json& aObject, const JsonPath& aPath, std::initializer_list<const char*> aAllowed,
               const char* aWhat, ErrorFn aError)
{
    // Callers make sure aObject is an object first: items() also walks an array, whose indexes
    // would then be reported as unknown keys. An unknown key doesn't stop the caller, which still
    // reads the known ones.
    for (const auto& item : aObject.items())
    {
        bool known = false;
        for (const char* key : aAllowed)
            known = known || item.key() == key;
        if (!known)
            aError(aPath.Key(item.key()), "unknown key \"" + item.key() + "\" in " + aWhat + " (expected " +
                                              ListKeys(aAllowed) + ")");
    }
}
} // namespace

// [SECTION] Objects

bool AssetReader::Build(std::string_view aText)
{
    AssetError syntax;
    syntax.file = _fileLabel;
    _doc = JsonDocument::Parse(aText, syntax);
    if (_doc == nullptr)
    {
        // Added directly instead of through Error, as there is no document in which a path could
        // be located; syntax was given to Parse to be filled in.
        _errors.push_back(std::move(syntax));
        return false;
    }
    const Context top{&_doc->Root(), {}};
    if (!top->is_object())
    {
        Error(top.path, "expected an object with \"objects\" and/or \"asset\", got " + Describe(*top));
        return false;
    }
    CheckKeys(*top, top.path, {"objects", "asset"}, "an asset file",
              [this](const JsonPath& aPath, std::string aMessage)
              { Error(aPath, std::move(aMessage), true); });
    // Either key alone is enough, and a file may have both; `{}` is an error.
    if (!top.Has("objects") && !top.Has("asset"))
        Error(top.path, "the file holds neither \"objects\" nor \"asset\"");

    if (top.Has("objects"))
    {
        const Context objects = top.Key("objects");
        // ReadObject returns null for an entry it can't use, having reported why. That entry is
        // left out and the next ones are still read, so their problems show up too.
        if (!objects->is_array())
            Error(objects.path, "expected an array of objects, got " + Describe(*objects));
        else
            for (std::size_t i = 0; i < objects->size(); ++i)
                if (auto object = ReadObject(objects.Index(i)))
                    _file->objects.push_back(std::move(object));
    }
    if (top.Has("asset"))
        ReadAsset(top.Key("asset"));
    return _errors.empty();
}

// Builds one object and, through ReadChildren, everything below it. It starts from a template's
// copy or an empty object, then applies its own properties, components, children and overrides, in
// that order. Overrides come last so that they can also reach components and children this entry
// has just added. Null means that the entry is not an object or that its template can't be used.
std::unique_ptr<SceneObject> AssetReader::ReadObject(const Context& aAt)
{
    if (!aAt->is_object())
    {
        Error(aAt.path, "expected an object, got " + Describe(*aAt));
        return nullptr;
    }
    auto keyError = [this](const JsonPath& aPath, std::string aMessage)
    { Error(aPath, std::move(aMessage), true); };
    std::unique_ptr<SceneObject> object;
    const bool isInstance = aAt.Has("template");
    if (isInstance)
    {
        CheckKeys(*aAt, aAt.path,
                  {"template", "name", "active", "layer", "tag", "transform", "overrides", "components",
                   "children"},
                  "a template instance", keyError);
        const Context templ = aAt.Key("template");
        if (!templ->is_string())
        {
            Error(templ.path, "expected the template's resource path, got " + Describe(*templ));
            return nullptr;
        }
        std::string problem;
        const std::string text = templ->get<std::string>();
        const auto ref = AssetReference::Parse(text, problem);
        if (!ref)
        {
            Error(templ.path, problem);
            return nullptr;
        }
        // An empty resource stands for the current file, so "#Root" is refused as a template, and
        // so is a reference that goes on to name a component.
        if (ref->resource.empty() || !ref->component.empty())
        {
            Error(templ.path,
                  "a template is another file, optionally with '#' and an object path; got \"" + text + "\"");
            return nullptr;
        }
        // Copying from this file would need its objects to be complete while they are still being
        // read.
        if (ref->resource == _resourcePath)
        {
            Error(templ.path, "template \"" + text + "\" would contain itself");
            return nullptr;
        }
        // The template is copied right away, so its file is fetched now and not queued like a
        // reference.
        const AssetFile* file = Assets::ReferencedFile(ref->resource, true, problem);
        // Without an object path FindObject accepts only a file with a single root; for a file
        // with two roots its problem text asks for `#Name`.
        const SceneObject* source = file != nullptr ? file->FindObject(ref->objectPath, problem) : nullptr;
        if (source == nullptr)
        {
            Error(templ.path, "template \"" + text + "\": " + problem);
            return nullptr;
        }
        // Everything that follows changes this copy; the template's own object is only read.
        object = World::Clone(*source);
    }
    else
    {
        // "overrides" is missing from this list on purpose of the rule that only an instance has
        // something to override, so on a plain object it is reported as unknown.
        CheckKeys(*aAt, aAt.path, {"name", "active", "layer", "tag", "transform", "components", "children"},
                  "an object", keyError);
        // Reading goes on with an empty name, so that problems further down are found as well. An
        // instance may leave the name out, since its copy already exists.
        if (!aAt.Has("name"))
            Error(aAt.path, "an object needs a \"name\" (or a \"template\" to copy)");
        object = SceneObject::CreateDetached("");
    }
    ReadObjectProperties(*object, aAt, false);
    if (aAt.Has("components"))
        ReadComponents(*object, aAt.Key("components"));
    if (aAt.Has("children"))
        ReadChildren(*object, aAt.Key("children"));
    if (isInstance && aAt.Has("overrides"))
        ReadOverrides(*object, aAt.Key("overrides"));
    return object;
}

// Sets the properties that are present and leaves the others alone. That lets an instance or an
// override state just what differs from the template. aIsOverride only changes the wording of the
// name message.
void AssetReader::ReadObjectProperties(SceneObject& aObject, const Context& aAt, bool aIsOverride)
{
    const char* where = aIsOverride ? "an override's" : "the object's";
    if (aAt.Has("name"))
    {
        const Context name = aAt.Key("name");
        if (name->is_string())
            aObject.SetName(name->get<std::string>());
        else
            Error(name.path, std::string("expected a string for ") + where + " name, got " + Describe(*name));
    }
    if (aAt.Has("active"))
    {
        const Context active = aAt.Key("active");
        if (active->is_boolean())
            aObject.SetActive(active->get<bool>());
        else
            Error(active.path, "expected true or false for \"active\", got " + Describe(*active));
    }
    if (aAt.Has("layer"))
    {
        const Context layer = aAt.Key("layer");
        // The range is tested as long long before narrowing to int: 4294967301 could otherwise
        // become layer 5. An unsigned number too large for long long turns negative and fails the
        // first bound. 5.0 is refused too, being stored as a floating-point number.
        if (layer->is_number_integer() && layer->get<long long>() >= 0 && layer->get<long long>() <= 31)
            aObject.SetLayer(layer->get<int>());
        else
            Error(layer.path, "expected a layer from 0 to 31, got " + Describe(*layer));
    }
    if (aAt.Has("tag"))
    {
        const Context tag = aAt.Key("tag");
        if (tag->is_string())
            aObject.SetTag(tag->get<std::string>());
        else
            Error(tag.path, "expected a string for \"tag\", got " + Describe(*tag));
    }
    if (aAt.Has("transform"))
        ReadTransform(aObject, aAt.Key("transform"));
}

namespace
{
// A number that fits a float.
bool ReadNumber(const json& aValue, float& aOut)
{
    // The comparison is negated so that NaN, which compares false with everything, is refused too.
    // 1e39 is a valid double but exceeds FLT_MAX and is refused before the cast.
    if (!aValue.is_number() || !(std::fabs(aValue.get<double>()) <= FLT_MAX))
        return false;
    aOut = static_cast<float>(aValue.get<double>());
    return true;
}

// An array of exactly aCount numbers into aOut; false when the value is something else.
bool ReadNumbers(const json& aValue, std::size_t aCount, float* aOut)
{
    // The size is checked before anything is written, so callers can try one length and then
    // another on the same buffer. A bad element is found later: [1, 2, "x"] returns false with 1
    // and 2 already in aOut.
    if (!aValue.is_array() || aValue.size() != aCount)
        return false;
    for (std::size_t i = 0; i < aCount; ++i)
        if (!ReadNumber(aValue[i], aOut[i]))
            return false;
    return true;
}
} // namespace

void AssetReader::ReadTransform(SceneObject& aObject, const Context& aAt)
{
    if (!aAt->is_object())
    {
        Error(aAt.path,
              "expected an object with \"position\", \"rotation\" and \"scale\", got " + Describe(*aAt));
        return;
    }
    CheckKeys(*aAt, aAt.path, {"position", "rotation", "scale"}, "a transform",
              [this](const JsonPath& aPath, std::string aMessage)
              { Error(aPath, std::move(aMessage), true); });
    Transform& transform = aObject.GetTransform();
    // The parts are applied in this fixed order, whatever their order in the file; a part that is
    // absent keeps its current value.
    for (const char* key : {"position", "rotation", "scale"})
    {
        if (!aAt.Has(key))
            continue;
        const Context value = aAt.Key(key);
        // Read into a local first, so a half-read array never reaches the transform. Passing &v.x
        // relies on x, y and z lying next to each other as floats.
        Vector3 v;
        if (!ReadNumbers(*value, 3, &v.x))
        {
            Error(value.path, std::string("expected [x, y, z] for \"") + key + "\", got " + Describe(*value));
            continue;
        }
        // The first letter is enough to tell these three keys apart; another key starting with 'p'
        // or 'r' would need a full comparison.
        if (key[0] == 'p')
            transform.SetLocalPosition(v);
        else if (key[0] == 'r')
            transform.SetLocalEulerAngles(v);
        else
            transform.SetLocalScale(v);
    }
}

void AssetReader::ReadComponents(SceneObject& aObject, const Context& aAt)
{
    if (!aAt->is_array())
    {
        Error(aAt.path, "expected an array of components, got " + Describe(*aAt));
        return;
    }
    for (std::size_t i = 0; i < aAt->size(); ++i)
    {
        const Context entry = aAt.Index(i);
        if (!entry->is_object())
        {
            Error(entry.path, "expected a component object, got " + Describe(*entry));
            continue;
        }
        CheckKeys(*entry, entry.path, {"type", "enabled", "fields"}, "a component",
                  [this](const JsonPath& aPath, std::string aMessage)
                  { Error(aPath, std::move(aMessage), true); });
        // A missing type is reported at the component, a type of the wrong kind at the value
        // itself.
        if (!entry.Has("type") || !entry.Key("type")->is_string())
        {
            Error(entry.Has("type") ? entry.Key("type").path : entry.path,
                  "a component needs its \"type\" name");
            continue;
        }
        const std::string typeName = entry.Key("type")->get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr || type->kind != TypeKind::Component)
        {
            Error(entry.Key("type").path, type == nullptr
                                              ? "no component type \"" + typeName + "\" is registered"
                                              : "\"" + typeName + "\" is not a component type");
            continue;
        }
        // A registered type without a factory can't be created by name, which is what the message
        // calls abstract.
        if (!type->createComponent)
        {
            Error(entry.Key("type").path, "component type \"" + typeName + "\" is abstract");
            continue;
        }
        // The factory returns a raw pointer, which is given an owner at once so that leaving early
        // frees it.
        std::unique_ptr<Component> component(type->createComponent());
        if (entry.Has("enabled"))
        {
            const Context enabled = entry.Key("enabled");
            if (enabled->is_boolean())
                component->SetEnabled(enabled->get<bool>());
            else
                Error(enabled.path, "expected true or false for \"enabled\", got " + Describe(*enabled));
        }
        // Field addresses are worked out from a void pointer made from a Component*, here and in
        // ReadOverrides. Keep to that type: a pointer to a derived class may have a different
        // address. References queued here stay valid when the component is attached, as moving the
        // unique_ptr doesn't move the component.
        if (entry.Has("fields"))
            ReadFields(*type, static_cast<void*>(component.get()), entry.Key("fields"));
        // Attached even if a field was wrong, so that an override naming this component doesn't
        // cause a second, misleading error.
        aObject.AttachComponent(std::move(component));
    }
}

void AssetReader::ReadChildren(SceneObject& aObject, const Context& aAt)
{
    if (!aAt->is_array())
    {
        Error(aAt.path, "expected an array of child objects, got " + Describe(*aAt));
        return;
    }
    // Each child goes through ReadObject again, so it may itself be a template instance with
    // overrides. A child that can't be read is skipped.
    for (std::size_t i = 0; i < aAt->size(); ++i)
        if (auto child = ReadObject(aAt.Index(i)))
            aObject.AddChild(std::move(child));
}

// Applies the changes to an instance one after the other, in file order. Since paths go by name,
// an override that renames "Gun" to "Rifle" means that later ones must say "Rifle".
void AssetReader::ReadOverrides(SceneObject& aInstance, const Context& aAt)
{
    if (!aAt->is_array())
    {
        Error(aAt.path, "expected an array of overrides, got " + Describe(*aAt));
        return;
    }
    for (std::size_t i = 0; i < aAt->size(); ++i)
    {
        const Context entry = aAt.Index(i);
        if (!entry->is_object())
        {
            Error(entry.path, "expected an override object, got " + Describe(*entry));
            continue;
        }
        CheckKeys(
            *entry, entry.path,
            {"object", "component", "fields", "name", "active", "layer", "tag", "transform"}, "an override",
            [this](const JsonPath& aPath, std::string aMessage) { Error(aPath, std::move(aMessage), true); });
        // Without "object" the override applies to the instance's root. A path starts below the
        // root, so the root's own name is not part of it.
        SceneObject* target = &aInstance;
        if (entry.Has("object"))
        {
            const Context path = entry.Key("object");
            target = path->is_string() ? aInstance.FindPath(path->get<std::string>()) : nullptr;
            if (target == nullptr)
            {
                Error(path.path, path->is_string()
                                     ? "no object \"" + path->get<std::string>() +
                                           "\" under the instance's root `" + aInstance.Name() + "`"
                                     : "expected a path below the instance's root, got " + Describe(*path));
                continue;
            }
        }
        // True when exactly one of the two is present. With neither, the entry changes only
        // properties such as name or layer.
        if (entry.Has("component") != entry.Has("fields"))
        {
            Error(entry.path, "an override of fields needs both \"component\" and \"fields\"");
            continue;
        }
        if (entry.Has("component"))
        {
            const Context typeName = entry.Key("component");
            if (!typeName->is_string())
            {
                Error(typeName.path, "expected a component type name, got " + Describe(*typeName));
                continue;
            }
            const std::string name = typeName->get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(name);
            // An unregistered type name ends in the same message as a component the object doesn't
            // have.
            Component* component = type != nullptr ? target->GetComponent(*type) : nullptr;
            if (component == nullptr)
            {
                Error(typeName.path, "`" + target->Name() + "` has no `" + name + "` component");
                continue;
            }
            // Uses the component's own type and not the one named in the file, so fields of a more
            // derived type can be found as well.
            ReadFields(component->GetType(), static_cast<void*>(component), entry.Key("fields"));
        }
        ReadObjectProperties(*target, entry, true);
    }
}

// [SECTION] Fields

void AssetReader::ReadAsset(const Context& aAt)
{
    if (!aAt->is_object())
    {
        Error(aAt.path, "expected an object with the asset's \"type\" and \"fields\", got " + Describe(*aAt));
        return;
    }
    CheckKeys(*aAt, aAt.path, {"type", "fields"}, "an asset",
              [this](const JsonPath& aPath, std::string aMessage)
              { Error(aPath, std::move(aMessage), true); });
    if (!aAt.Has("type") || !aAt.Key("type")->is_string())
    {
        Error(aAt.Has("type") ? aAt.Key("type").path : aAt.path, "an asset needs its \"type\" name");
        return;
    }
    const std::string typeName = aAt.Key("type")->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // Kind and factory are checked together here; only an unregistered name gets a message of its
    // own.
    if (type == nullptr || type->kind != TypeKind::DataAsset || !type->createAsset)
    {
        Error(aAt.Key("type").path, type == nullptr
                                        ? "no data asset type \"" + typeName + "\" is registered"
                                        : "\"" + typeName + "\" is not a data asset type that can be made");
        return;
    }
    std::shared_ptr<DataAsset> asset(type->createAsset());
    asset->name = _resourcePath;
    if (aAt.Has("fields"))
        ReadFields(*type, static_cast<void*>(asset.get()), aAt.Key("fields"));
    // Stored even when a field was wrong, so that references to this file's asset are not also
    // reported as finding none.
    _file->asset = std::move(asset);
}

// Goes through the keys in the file rather than the fields of the type, so a field that isn't
// mentioned keeps its default or the value copied from a template. aOwner must point to an
// instance of aType; nested structs come through here as well.
void AssetReader::ReadFields(const TypeInfo& aType, void* aOwner, const Context& aAt)
{
    if (!aAt->is_object())
    {
        Error(aAt.path, "expected an object of `" + aType.name + "` fields, got " + Describe(*aAt));
        return;
    }
    for (const auto& item : aAt->items())
    {
        const Context value{&item.value(), aAt.path.Key(item.key())};
        const FieldInfo* field = aType.FindField(item.key());
        if (field == nullptr)
        {
            Error(value.path, "`" + aType.name + "` has no field \"" + item.key() + "\"", true);
            continue;
        }
        ReadValue(*field, field->name, field->Address(aOwner), value);
        // Must follow ReadValue, because it compares the stored number with the JSON one and may
        // replace it. Numbers in a struct are checked twice: against their own range in the nested
        // call, then against the range of the struct field.
        CheckRange(*field, field->Address(aOwner), value);
    }
}

namespace
{
// One reader per value kind that needs more than a type check: true when aValue had that form.
bool ReadInt(const json& aValue, int& aOut)
{
    // Unsigned values are tested as unsigned: 18446744073709551615 read as long long would be -1
    // and pass. 2147483648 is refused, -2147483648 is accepted, and 3.0 is refused because it is
    // not stored as an integer.
    if (!aValue.is_number_integer() ||
        !(aValue.is_number_unsigned()
              ? aValue.get<unsigned long long>() <= INT_MAX
              : aValue.get<long long>() >= INT_MIN && aValue.get<long long>() <= INT_MAX))
        return false;
    aOut = aValue.get<int>();
    return true;
}

bool ReadQuaternion(const json& aValue, Quaternion& aOut)
{
    // Three numbers are Euler angles in degrees. Four are a quaternion written x, y, z, w, while
    // the constructor takes w first, hence n[3] in front. It is scaled to unit length, so [0, 0,
    // 0, 2] becomes the identity; four zeros have no direction and are refused.
    float n[4];
    if (ReadNumbers(aValue, 3, n))
        aOut = Math::Euler(n[0], n[1], n[2]);
    else if (ReadNumbers(aValue, 4, n) && (n[0] != 0 || n[1] != 0 || n[2] != 0 || n[3] != 0))
        aOut = glm::normalize(Quaternion(n[3], n[0], n[1], n[2]));
    else
        return false;
    return true;
}

bool ReadColor(const json& aValue, Color& aOut)
{
    if (aValue.is_string())
        return ParseHexColor(aValue.get<std::string>(), aOut);
    // Alpha is 1 unless given: for a three-number array the attempt with four fails on the size
    // and leaves n[3] alone. Array channels are not limited to 0 to 1, so [2, 0, 0] is taken as it
    // stands.
    float n[4] = {0, 0, 0, 1};
    if (!ReadNumbers(aValue, 4, n) && !ReadNumbers(aValue, 3, n))
        return false;
    aOut = {n[0], n[1], n[2], n[3]};
    return true;
}
} // namespace

void AssetReader::TypeError(const FieldInfo& aField, const std::string& aFieldName, const Context& aAt,
                            const std::string& aExpected)
{
    Error(aAt.path, "expected " + aExpected + " for " + ToString(aField.kind) + " field `" + aFieldName +
                        "`, got " + Describe(*aAt));
}

// Writes one value into aStorage, which must have the C++ type that aField.kind stands for, as the
// casts can't check it. Structs and arrays recurse, references are only queued. A value of the
// wrong form is reported and the caller carries on.
void AssetReader::ReadValue(const FieldInfo& aField, const std::string& aFieldName, void* aStorage,
                            const Context& aAt)
{
    const json& v = *aAt;
    auto fail = [&](const std::string& aExpected) { TypeError(aField, aFieldName, aAt, aExpected); };
    switch (aField.kind)
    {
    case FieldKind::Bool:
        if (v.is_boolean())
            *static_cast<bool*>(aStorage) = v.get<bool>();
        else
            fail("true or false");
        return;
    case FieldKind::Int:
        if (!ReadInt(v, *static_cast<int*>(aStorage)))
            fail("an integer from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX));
        return;
    case FieldKind::Float:
        if (!ReadNumber(v, *static_cast<float*>(aStorage)))
            fail("a number");
        return;
    case FieldKind::String:
        if (v.is_string())
            *static_cast<std::string*>(aStorage) = v.get<std::string>();
        else
            fail("a string");
        return;
    case FieldKind::Vec2:
        if (!ReadNumbers(v, 2, &static_cast<Vector2*>(aStorage)->x))
            fail("[x, y]");
        return;
    case FieldKind::Vec3:
        if (!ReadNumbers(v, 3, &static_cast<Vector3*>(aStorage)->x))
            fail("[x, y, z]");
        return;
    case FieldKind::Vec4:
        if (!ReadNumbers(v, 4, &static_cast<Vector4*>(aStorage)->x))
            fail("[x, y, z, w]");
        return;
    case FieldKind::Quat:
        if (!ReadQuaternion(v, *static_cast<Quaternion*>(aStorage)))
            fail("Euler degrees [x, y, z] or a non-zero quaternion [x, y, z, w]");
        return;
    case FieldKind::Color:
        if (!ReadColor(v, *static_cast<Color*>(aStorage)))
            fail("[r, g, b], [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"");
        return;
    case FieldKind::Curve:
        if (v.is_array())
            ReadCurve(*static_cast<Curve*>(aStorage), aAt);
        else
            fail("an array of keys");
        return;
    case FieldKind::Enum:
    {
        // Only member names are accepted; a number and an unknown name both end in the message
        // that lists the names. The value is stored through setEnum because the enum's real type
        // isn't known here.
        const EnumInfo& info = *aField.enumInfo;
        const auto value = v.is_string() ? info.ValueOf(v.get<std::string>()) : std::nullopt;
        if (value)
            aField.setEnum(aStorage, *value);
        else
            fail("a member name of `" + info.name + "` (" + JoinNames(info.members) + ")");
        return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
        ReadReference(aField, aFieldName, aStorage, aAt);
        return;
    case FieldKind::Struct:
        ReadFields(*aField.type, aStorage, aAt);
        return;
    case FieldKind::Array:
    {
        if (!v.is_array())
        {
            fail("an array");
            return;
        }
        // The array takes the file's length: an override of [5] leaves one element where the
        // template had three. It is sized once before the loop, so that element addresses queued
        // by ReadReference don't shift while later elements are read.
        aField.resize(aStorage, v.size());
        // The element's description supplies the kind, but the array's name is passed on for
        // messages.
        for (std::size_t i = 0; i < v.size(); ++i)
            ReadValue(*aField.element, aFieldName, aField.at(aStorage, i), aAt.Index(i));
        return;
    }
    }
}

// Builds the new curve aside and then replaces the old one whole, so keys from a template are not
// mixed with those in the file. aAt must be an array, which ReadValue has checked.
void AssetReader::ReadCurve(Curve& aCurve, const Context& aAt)
{
    const json& v = *aAt;
    Curve curve;
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        const Context keyAt = aAt.Index(i);
        const json& key = *keyAt;
        // Whatever a key leaves out is 0: [1, 5] has both tangents at 0, and an object without
        // "time" sits at time 0.
        float n[4] = {0, 0, 0, 0};
        if (key.is_object())
        {
            CheckKeys(key, keyAt.path, {"time", "value", "inTangent", "outTangent"}, "a curve key",
                      [this](const JsonPath& aPath, std::string aMessage)
                      { Error(aPath, std::move(aMessage), true); });
            // This order must match the positions in n, which the array form and the push_back
            // below share.
            const char* names[4] = {"time", "value", "inTangent", "outTangent"};
            for (int k = 0; k < 4; ++k)
                if (key.contains(names[k]) && !ReadNumber(key[names[k]], n[k]))
                    Error(keyAt.path.Key(names[k]), std::string("expected a number for \"") + names[k] +
                                                        "\", got " + Describe(key[names[k]]));
        }
        else if (!ReadNumbers(key, 2, n) && !ReadNumbers(key, 4, n))
        {
            Error(keyAt.path, "expected a curve key [time, value], [time, value, inTangent, outTangent] or "
                              "an object, got " +
                                  Describe(key));
            continue;
        }
        curve.keys.push_back({n[0], n[1], n[2], n[3]});
    }
    // The keys may be written in any order in the file.
    curve.SortKeys();
    aCurve = std::move(curve);
}

// Checks the form of a reference while the file is being read and leaves finding its target to
// Resolve.
void AssetReader::ReadReference(const FieldInfo& aField, const std::string& aFieldName, void* aStorage,
                                const Context& aAt)
{
    const json& v = *aAt;
    // Null is written at once, as there is nothing to look up. It lets an override clear a
    // reference that came with the template.
    if (v.is_null())
    {
        if (aField.kind == FieldKind::ObjectRef)
            aField.setObject(aStorage, nullptr);
        else if (aField.kind == FieldKind::ComponentRef)
            aField.setComponent(aStorage, nullptr);
        else
            aField.setAsset(aStorage, nullptr);
        return;
    }
    if (!v.is_string())
    {
        TypeError(aField, aFieldName, aAt,
                  aField.kind == FieldKind::AssetRef
                      ? "a resource path or null"
                      : "a reference (\"#Root/Child\", \"Resource#Root/Child\") or null");
        return;
    }
    std::string problem;
    const std::string text = v.get<std::string>();
    // The queued entry keeps the address of aField, so the type description has to stay in place
    // until Resolve has run.
    auto ref = AssetReference::Parse(text, problem);
    if (!ref)
        Error(aAt.path, "field `" + aFieldName + "`: " + problem);
    else
        _pending.push_back({&aField, aFieldName, aStorage, std::move(*ref), text, aAt.path});
}

// [SECTION] Ranges

void AssetReader::Warning(const JsonPath& aPath, std::string aMessage)
{
    // Unlike errors, warnings past the limit are dropped without being counted. They don't make
    // Read fail.
    if (_warnings.size() >= MaxErrors)
        return;
    AssetError warning;
    warning.file = _fileLabel;
    if (_doc != nullptr)
        _doc->Locate(aPath, warning, false);
    warning.message = std::move(aMessage);
    _warnings.push_back(std::move(warning));
}

// Works out which numbers the field's range applies to and passes them on one by one: the field
// itself, the direct fields of a struct, or the elements of an array.
void AssetReader::CheckRange(const FieldInfo& aField, void* aStorage, const Context& aAt)
{
    if (aField.kind == FieldKind::Struct)
    {
        // The struct field's range bounds each number in it (a brush's size in texels).
        if (aField.range.min == FieldRange{}.min && aField.range.max == FieldRange{}.max)
            return;
        // The range and name come from the struct field, the kind and address from the inner one.
        // Inner fields absent from the file are not checked, and a value that is not an object has
        // none, since Has is then false.
        aField.type->ForEachField(
            [&](const FieldInfo& aSub)
            {
                if (aAt.Has(aSub.name.c_str()))
                    CheckNumberRange(aField, aSub.kind, aSub.Address(aStorage), aAt.Key(aSub.name.c_str()));
            });
        return;
    }
    if (aField.kind != FieldKind::Array)
    {
        CheckNumberRange(aField, aField.kind, aStorage, aAt);
        return;
    }
    // The array's range bounds each element; elements of the wrong kind were reported already.
    if (!aAt->is_array() || aField.size(aStorage) != aAt->size())
        return;
    // Range and name are the array's, while the kind that decides how the storage is read is the
    // element's.
    for (std::size_t i = 0; i < aAt->size(); ++i)
        CheckNumberRange(aField, aField.element->kind, aField.at(aStorage, i), aAt.Index(i));
}

// Checks a number, or each number of a vector, against the range of aField. aKind describes the
// storage and can differ from aField.kind, as it does for a number inside a struct or array.
void AssetReader::CheckNumberRange(const FieldInfo& aField, FieldKind aKind, void* aStorage,
                                   const Context& aAt)
{
    const FieldRange& range = aField.range;
    const json& v = *aAt;
    std::size_t components = 0;
    switch (aKind)
    {
    case FieldKind::Int:
    case FieldKind::Float:
        components = v.is_number() ? 1 : 0;
        break;
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4:
        components = v.is_array() ? v.size() : 0;
        break;
    default:
        return;
    }
    for (std::size_t c = 0; c < components; ++c)
    {
        const Context at = aKind == FieldKind::Int || aKind == FieldKind::Float ? aAt : aAt.Index(c);
        if (!at->is_number())
            return;
        // Example: 3000000000 in an int field was refused and never stored, so the stored int
        // differs from it. It is then skipped here and not reported a second time.
        const double value = at->get<double>();
        // A value the field could not hold was reported by ReadValue.
        const bool wasRead = aKind == FieldKind::Int
                                 ? at->is_number_integer() && *static_cast<int*>(aStorage) == value
                                 : std::fabs(value) <= FLT_MAX;
        if (!wasRead || range.Contains(value))
            continue;
        const std::string expected =
            std::string(aKind == FieldKind::Int ? "expected an integer " : "expected a number ") +
            range.Describe() + " for " + ToString(aField.kind) + " field `" + aField.name + "`, got " +
            Describe(*at);
        // With an exclusive minimum there is no nearest allowed value to fall back on. For a
        // clamped range above 0, the values 0 and -1 are therefore errors, while one above the
        // maximum is still clamped.
        const bool belowOpenMin = range.minExclusive && value <= range.min;
        if (!range.clamp || belowOpenMin)
        {
            Error(at.path, expected);
            continue;
        }
        // The value is outside the range, so if it isn't above the maximum it lies below the
        // minimum.
        const double nearest = value > range.max ? range.max : range.min;
        // Integers round into the range: a maximum of 10.5 gives 10 and a minimum of 0.5 gives 1,
        // where a plain cast would give 0 and fall outside.
        if (aKind == FieldKind::Int)
            *static_cast<int*>(aStorage) =
                static_cast<int>(value > range.max ? std::floor(nearest) : std::ceil(nearest));
        else
            static_cast<float*>(aStorage)[c] = static_cast<float>(nearest);
        Warning(at.path, expected + "; using " + FieldRange::Format(nearest));
    }
}

// [SECTION] References

bool AssetReader::Resolve()
{
    // By now the whole object tree of this file exists, so a reference may point forwards,
    // backwards or at its own object.
    if (_doc != nullptr)
        for (const PendingReference& ref : _pending)
            ResolveOne(ref);
    _pending.clear();
    // Comes after the loop because ResolveOne can add to the count. The entry is appended
    // directly, since Error would find the list full and merely count it. It has no line, so its
    // text shows just the file.
    if (_droppedErrors > 0)
    {
        AssetError more;
        more.file = _fileLabel;
        more.message = "and " + std::to_string(_droppedErrors) + " more problems";
        _errors.push_back(std::move(more));
        _droppedErrors = 0;
    }
    return _errors.empty();
}

// Finds the target of one reference in three steps: the file, the object in it, then the component
// if the field wants one. Each step that fails reports and leaves the field as it is.
void AssetReader::ResolveOne(const PendingReference& aRef)
{
    const FieldInfo& field = *aRef.field;
    const std::string where = "field `" + aRef.fieldName + "` refers to \"" + aRef.text + "\": ";
    std::string problem;
    // A reference with no resource, or with this file's own path, is looked up in the file being
    // built, which isn't handed out until Read returns.
    const AssetFile* file = _file.get();
    if (!aRef.ref.resource.empty() && aRef.ref.resource != _resourcePath)
    {
        file = Assets::ReferencedFile(aRef.ref.resource, false, problem);
        if (file == nullptr)
        {
            Error(aRef.path, where + problem);
            return;
        }
    }

    if (field.kind == FieldKind::AssetRef)
    {
        // The checks go from form to presence to type. setAsset does the storing itself and
        // returns false when the asset's type doesn't suit the field, in which case the message
        // names both types.
        if (aRef.ref.hasObjectPath || !aRef.ref.component.empty())
            Error(aRef.path, where + "an asset field names a file only");
        else if (file->asset == nullptr)
            Error(aRef.path, where + "`" + file->resourcePath + "` holds no data asset");
        else if (!field.setAsset(aRef.storage, file->asset.get()))
            Error(aRef.path,
                  where + "it is a `" + file->asset->GetType().name + "`, not a `" + field.type->name + "`");
        return;
    }

    // For another file this is the object held by that file itself, not a copy. An empty path
    // works only if the file has a single root.
    SceneObject* object = file->FindObject(aRef.ref.objectPath, problem);
    if (object == nullptr)
    {
        Error(aRef.path, where + problem);
        return;
    }
    if (field.kind == FieldKind::ObjectRef)
    {
        // Refused rather than ignored, so that nobody expects the field to hold the component.
        if (!aRef.ref.component.empty())
            Error(aRef.path, where + "an object field can't name a component");
        else
            field.setObject(aRef.storage, object);
        return;
    }

    // The field's own type is looked for unless the reference names a component. A named type must
    // be the field's type or derived from it, because setComponent stores the result in a field of
    // that type.
    const TypeInfo* wanted = field.type;
    if (!aRef.ref.component.empty())
    {
        wanted = TypeRegistry::Find(aRef.ref.component);
        if (wanted == nullptr || !wanted->IsA(*field.type))
        {
            Error(aRef.path,
                  where + (wanted == nullptr ? "no component type `" + aRef.ref.component + "`"
                                             : "`" + wanted->name + "` is not a `" + field.type->name + "`"));
            return;
        }
    }
    Component* component = object->GetComponent(*wanted);
    if (component == nullptr)
        Error(aRef.path, where + "`" + object->Name() + "` has no `" + wanted->name + "` component");
    else
        field.setComponent(aRef.storage, component);
}
} // namespace Platform
