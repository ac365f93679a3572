/*
 * Maps a lookup type and key to an implementing type, and that type to a single record holding its
 * lifetime and injectable members. Resolving finds both, creates the object if needed and injects
 * it, and injection resolves each member in turn, so creation recurses through the dependency
 * graph. The stack of types being created is shared by that whole recursion and exposes cycles.
 * Registration has to precede the resolution that relies on it, except that injecting an unknown
 * type registers it on the spot.
 */
#include "framework/inject/KorInjectContainer.h"

#include "framework/inject/KorInjectException.h"

#include <algorithm>

namespace Korvane
{
namespace
{
// Pops the type being created even when its injection throws.
class CreationGuard
{
public:
    CreationGuard(std::vector<KorTypeId>& aCreating, KorTypeId aType) : _creating(aCreating)
    {
        // Guards nest like the calls that hold them, so the last entry is this guard's own when
        // the destructor pops it.
        _creating.push_back(aType);
    }
    ~CreationGuard() { _creating.pop_back(); }
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

private:
    std::vector<KorTypeId>& _creating;
};
} // namespace

KorInjectContainer::TypeData KorInjectContainer::TypeData::Create(KorTypeId aType, bool aIsSingleton,
                                                                  bool aHasInstance, void* aInstance)
{
    TypeData data;
    data.instance = aInstance;
    data.hasInstance = aHasInstance;
    data.isSingleton = aIsSingleton;
    // Member discovery runs here, once per record; later injections reuse the two lists.
    aType->collectInjections(data.fields, data.properties);
    return data;
}

KorInjectContainer::~KorInjectContainer()
{
    // Later creations may depend on earlier ones; release in reverse.
    for (auto it = _owned.rbegin(); it != _owned.rend(); ++it)
        it->type->destroy(it->object);
}

void KorInjectContainer::RegisterType(KorTypeId aInterface, KorTypeId aType, KorUpcastDelegate aUpcast,
                                      std::string_view aKey, bool aIsSingleton, bool aHasInstance,
                                      void* aInstance)
{
    Register(aInterface, aType, aUpcast, TypeData::Create(aType, aIsSingleton, aHasInstance, aInstance),
             aKey);
}

void KorInjectContainer::Register(KorTypeId aInterfaceType, KorTypeId aType, KorUpcastDelegate aUpcast,
                                  TypeData aTypeData, std::string_view aKey)
{
    // Without an interface the implementation is registered under its own type.
    const KorTypeId lookup = aInterfaceType != nullptr ? aInterfaceType : aType;
    // Nothing is rolled back: a key added here stays even when the record below is refused.
    auto& keys = _types[lookup];
    if (!keys.emplace(std::string(aKey), Binding{aType, aUpcast}).second)
        throw KorInjectException("Register type is failed!", "The key `" + std::string(aKey) +
                                                                 "` is already registered for the type `" +
                                                                 lookup->name + "`.");
    // There is one record per implementation, so registering the same one again is refused even
    // under another interface or key.
    if (!_typeDatas.emplace(aType, std::move(aTypeData)).second)
        throw KorInjectException("Register type is failed!",
                                 "The implementation `" + aType->name + "` is already registered.");
}

KorInjectContainer::TypeData& KorInjectContainer::DataOf(KorTypeId aType)
{
    auto found = _typeDatas.find(aType);
    if (found == _typeDatas.end())
    {
        // Injecting a type once makes it resolvable as a transient service of itself.
        Register(nullptr, aType, Identity, TypeData::Create(aType, false, false, nullptr), {});
        // The earlier iterator is still end(), so the new record has to be looked up again.
        found = _typeDatas.find(aType);
    }
    return found->second;
}

KorInjectContainer::Found KorInjectContainer::Find(KorTypeId aType, std::string_view aKey)
{
    const auto keys = _types.find(aType);
    if (keys == _types.end())
        throw KorInjectException("The type `" + aType->name + "` is not registered.");
    // The map's transparent comparison lets the string_view be searched without building a
    // std::string.
    const auto binding = keys->second.find(aKey);
    if (binding == keys->second.end())
        throw KorInjectException("There is no implementation registered with the key `" + std::string(aKey) +
                                 "` for the type `" + aType->name + "`.");
    // Both pointers refer to map nodes, which stay put when resolving a dependency registers
    // further types.
    return {&binding->second, &_typeDatas.at(binding->second.type)};
}

void* KorInjectContainer::Resolve(KorTypeId aType, std::string_view aKey)
{
    const Found found = Find(aType, aKey);
    TypeData& data = *found.data;
    if (!data.isSingleton)
        throw KorInjectException("The type `" + aType->name +
                                 "` is made anew for each resolution, and a plain pointer would leave it "
                                 "without an owner: take it with ResolveShared or into a std::shared_ptr "
                                 "member.");
    if (!data.hasInstance)
    {
        // Records stay in place while creation adds others (unordered_map keeps references).
        data.instance = CreateInjected(found.binding->type);
        // Dependencies made during CreateInjected were added before this one, which is what makes
        // reverse release destroy a dependent before the things it uses. The pointer kept is the
        // one create returned, not the upcast one, because destroy expects the implementation
        // type.
        _owned.push_back({found.binding->type, data.instance});
        // Set only after creation succeeded, so a singleton whose injection threw is attempted
        // again at the next resolution.
        data.hasInstance = true;
    }
    // The stored pointer is of the implementation type; the binding converts it to the type that
    // was asked for.
    return found.binding->upcast(data.instance);
}

std::shared_ptr<void> KorInjectContainer::ResolveShared(KorTypeId aType, std::string_view aKey)
{
    const Found found = Find(aType, aKey);
    if (found.data->isSingleton)
        return std::shared_ptr<void>(std::shared_ptr<void>(), Resolve(aType, aKey)); // points, owns nothing
    const KorTypeId implementation = found.binding->type;
    // From here the object is released through the implementation's destroy, whatever type the
    // caller sees.
    const std::shared_ptr<void> owner(CreateInjected(implementation), implementation->destroy);
    // Shares ownership with owner but points at the upcast address, which can differ from the
    // object's own under multiple inheritance.
    return std::shared_ptr<void>(owner, found.binding->upcast(owner.get()));
}

void* KorInjectContainer::CreateInjected(KorTypeId aType)
{
    // A singleton still being created has no instance yet, so a dependency leading back to it
    // arrives here again. If Audio needs Save and Save needs Audio, the stack holds both when
    // Audio is requested the second time, and the message reads "Audio -> Save -> Audio".
    if (std::find(_creating.begin(), _creating.end(), aType) != _creating.end())
    {
        std::string chain;
        for (KorTypeId type : _creating)
            chain += type->name + " -> ";
        throw KorInjectException("Cyclic dependency while creating `" + aType->name + "`: " + chain +
                                 aType->name + ".");
    }
    if (aType->create == nullptr)
        throw KorInjectException("The type `" + aType->name +
                                 "` cannot be created: it is abstract or has no parameterless constructor.");

    const CreationGuard guard(_creating, aType);
    void* object = aType->create();
    try
    {
        Inject(aType, object);
    }
    catch (...)
    {
        // No owner has the object yet, so it must be destroyed here before the error travels on.
        aType->destroy(object);
        throw;
    }
    return object;
}

void* KorInjectContainer::Inject(KorTypeId aType, void* aObject)
{
    // The reference survives the recursion below, since adding records to an unordered_map does
    // not move existing ones.
    const TypeData& data = DataOf(aType);
    const auto fill = [this, aObject](const KorInjectMember& aMember)
    {
        // A member with setShared receives a share in the service; a plain pointer member goes
        // through Resolve, which accepts singletons only.
        if (aMember.setShared)
            aMember.setShared(aObject, ResolveShared(aMember.serviceType, aMember.attribute.key));
        else
            aMember.set(aObject, Resolve(aMember.serviceType, aMember.attribute.key));
    };
    // Fields are filled before properties. A member that cannot be resolved ends the loop by
    // exception, with the earlier members already set.
    for (const KorInjectMember& member : data.fields)
        fill(member);
    for (const KorInjectMember& member : data.properties)
        fill(member);
    return aObject;
}
} // namespace Korvane
