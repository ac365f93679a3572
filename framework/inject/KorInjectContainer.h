#pragma once

#include "framework/inject/IInjectContainer.h"
#include "framework/inject/IInjector.h"
#include "framework/inject/IServiceLocator.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Korvane
{
/// The service container: registrations, resolution and member injection. Registrations are
/// never removed. Instances given at registration stay the caller's; lazy singletons are owned
/// by the container and live as long as it; an instance made per resolution belongs to whoever
/// resolved it (ResolveShared, or an owning member), so resolving again and again grows nothing.
class KorInjectContainer : public IInjectContainer, public IInjector, public IServiceLocator
{
public:
    /// What the container keeps per implementing type; its members are discovered once.
    struct TypeData
    {
        /// The shared instance of a singleton, once there is one (hasInstance tells, as a
        /// registered instance may be null).
        void* instance = nullptr;
        bool hasInstance = false;
        std::vector<KorInjectMember> properties;
        std::vector<KorInjectMember> fields;
        bool isSingleton = false;

        static TypeData Create(KorTypeId aType, bool aIsSingleton, bool aHasInstance, void* aInstance);
    };

    KorInjectContainer() = default;
    KorInjectContainer(const KorInjectContainer&) = delete;
    KorInjectContainer& operator=(const KorInjectContainer&) = delete;
    ~KorInjectContainer() override;

    using IInjectContainer::Register;
    using IInjectContainer::RegisterSingleton;
    using IInjector::Inject;
    using IServiceLocator::Resolve;
    using IServiceLocator::ResolveShared;

    void RegisterType(KorTypeId aInterface, KorTypeId aType, KorUpcastDelegate aUpcast, std::string_view aKey,
                      bool aIsSingleton, bool aHasInstance, void* aInstance) override;
    void* Resolve(KorTypeId aType, std::string_view aKey = {}) override;
    std::shared_ptr<void> ResolveShared(KorTypeId aType, std::string_view aKey = {}) override;
    /// Instances the container owns: the lazy singletons made so far.
    std::size_t OwnedCount() const { return _owned.size(); }
    void* Inject(KorTypeId aType, void* aObject) override;

private:
    struct Binding
    {
        KorTypeId type = nullptr;
        KorUpcastDelegate upcast = nullptr;
    };
    struct Owned
    {
        KorTypeId type;
        void* object;
    };

    void Register(KorTypeId aInterfaceType, KorTypeId aType, KorUpcastDelegate aUpcast, TypeData aTypeData,
                  std::string_view aKey);
    TypeData& DataOf(KorTypeId aType);
    /// Creates and injects an instance of aType, guarding against dependency cycles; the caller
    /// owns it.
    void* CreateInjected(KorTypeId aType);
    struct Found
    {
        const Binding* binding;
        TypeData* data;
    };
    Found Find(KorTypeId aType, std::string_view aKey);

    // Lookup type -> key -> implementation, and implementation -> its record.
    std::unordered_map<KorTypeId, std::map<std::string, Binding, std::less<>>> _types;
    std::unordered_map<KorTypeId, TypeData> _typeDatas;
    std::vector<Owned> _owned;
    std::vector<KorTypeId> _creating;
};
} // namespace Korvane
