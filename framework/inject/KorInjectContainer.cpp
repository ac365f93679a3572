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
    const KorTypeId lookup = aInterfaceType != nullptr ? aInterfaceType : aType;
    // Nothing is rolled back: a key added here stays even when the record below is refused.
    auto& keys = _types[lookup];
    if (!keys.emplace(std::string(aKey), Binding{aType, aUpcast}).second)
        throw KorInjectException("Register type is failed!", "The key `" + std::string(aKey) +
                                                                 "` is already registered for the type `" +
                                                                 lookup->name + "`.");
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
        found = _typeDatas.find(aType);
    }
    return found->second;
}

void* KorInjectContainer::Resolve(KorTypeId aType, std::string_view aKey)
{
    const auto keys = _types.find(aType);
    if (keys == _types.end())
        throw KorInjectException("The type `" + aType->name + "` is not registered.");
    const auto binding = keys->second.find(aKey);
    if (binding == keys->second.end())
        throw KorInjectException("There is no implementation registered with the key `" + std::string(aKey) +
                                 "` for the type `" + aType->name + "`.");

    const KorTypeId implementation = binding->second.type;
    TypeData& data = _typeDatas.at(implementation);
    if (!data.isSingleton)
        return binding->second.upcast(CreateInjected(implementation));
    if (!data.hasInstance)
    {
        // Records stay in place while creation adds others (unordered_map keeps references).
        data.instance = CreateInjected(implementation);
        data.hasInstance = true;
    }
    return binding->second.upcast(data.instance);
}

void* KorInjectContainer::CreateInjected(KorTypeId aType)
{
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
        aType->destroy(object);
        throw;
    }
    _owned.push_back({aType, object});
    return object;
}

void* KorInjectContainer::Inject(KorTypeId aType, void* aObject)
{
    const TypeData& data = DataOf(aType);
    for (const KorInjectMember& member : data.fields)
        member.set(aObject, Resolve(member.serviceType, member.attribute.key));
    for (const KorInjectMember& member : data.properties)
        member.set(aObject, Resolve(member.serviceType, member.attribute.key));
    return aObject;
}
} // namespace Korvane
