/*
 * Hands out and takes back instances of one template through an array used as a stack, where
 * _currentIndex marks the top and -1 means empty. Get pops an instance, or makes one through
 * Populate when growth is allowed; Add pushes. _created tracks instances whether free or taken, so
 * that the destructor can detach them. Both lists hold references that read as null once an
 * instance is destroyed, which is why the code tests them before use.
 */
#include "framework/pools/KorPoolContainer.h"

#include "framework/log/A.h"
#include "framework/pools/KorPoolable.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Korvane
{
// The arithmetic wraps modulo 2^32 and the result is converted to int, so a hash may be negative:
// an empty name gives -2128831035.
int KorPoolContainer::Hash(std::string_view aName)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : aName)
    {
        // Without the cast, bytes above 127 would sign-extend where char is signed and give a
        // different hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

KorPoolContainer::KorPoolContainer(const KorPoolPreset::Item& aSource, Platform::Transform& aParent)
    : name(aSource.templateObject != nullptr ? aSource.templateObject->Name() : std::string()),
      hash(Hash(name)), _sampleTemplate(aSource.templateObject), _parent(&aParent), _isGrow(aSource.isGrow),
      _isLimitCapactiy(aSource.isLimitCapacity), _maxCapacity(aSource.maxCapacity)
{
}

KorPoolContainer::~KorPoolContainer()
{
    for (KorPoolable* poolable : _created)
        if (poolable != nullptr)
            poolable->Pool = nullptr;
}

int KorPoolContainer::FreeCount() const
{
    const auto free = _objects.begin() + (_currentIndex + 1);
    return static_cast<int>(
        std::count_if(_objects.begin(), free, [](KorPoolable* aP) { return aP != nullptr; }));
}

int KorPoolContainer::LiveCount() const
{
    return static_cast<int>(
        std::count_if(_created.begin(), _created.end(), [](KorPoolable* aP) { return aP != nullptr; }));
}

KorPoolable* KorPoolContainer::Get()
{
    // Destroyed instances on top of the stack are dropped on the way.
    while (_currentIndex >= 0 && _objects[static_cast<std::size_t>(_currentIndex)] == nullptr)
        --_currentIndex;
    if (_currentIndex < 0)
    {
        // _growCount includes the initial instances, so the cap limits the total made: with
        // initialSize 3 and maxCapacity 5, two more can be made before Get returns null.
        if (!_isGrow || (_isLimitCapactiy && _growCount >= _maxCapacity))
            return nullptr;
        // A grown instance goes straight to the caller and first enters the stack when it is
        // returned through Add.
        KorPoolable* grown = Populate();
        if (grown != nullptr)
            grown->Extract();
        return grown;
    }
    KorPoolable* poolable = _objects[static_cast<std::size_t>(_currentIndex)];
    _objects[static_cast<std::size_t>(_currentIndex)].Reset();
    --_currentIndex;
    poolable->Extract();
    return poolable;
}

void KorPoolContainer::Add(KorPoolable* aPoolable)
{
    if (aPoolable == nullptr)
    {
        A::Editor::Warning("Can't add object into pool because it is null!");
        return;
    }
    aPoolable->Place();
    ++_currentIndex;
    const auto index = static_cast<std::size_t>(_currentIndex);
    // Pops leave cleared slots above the top; these are reused before the array grows.
    if (index < _objects.size())
        _objects[index] = aPoolable;
    else
        _objects.push_back(aPoolable);
}

KorPoolable* KorPoolContainer::Populate()
{
    // Counted before the checks, so a failed attempt uses up capacity too.
    ++_growCount;
    if (_sampleTemplate == nullptr || _parent == nullptr)
    {
        A::Editor::Warning("Pool `" + name + "` can't grow: its " +
                               (_parent == nullptr ? "container object" : "template") + " was destroyed.",
                           "KorPool");
        return nullptr;
    }
    Platform::SceneObject* copy =
        Platform::World::Current().Instantiate(*_sampleTemplate, &_parent->Object());
    if (copy == nullptr)
        return nullptr;
    copy->SetName(_sampleTemplate->Name());
    auto* poolable = copy->GetComponent<KorPoolable>();
    if (poolable == nullptr)
    {
        A::Editor::Warning("Template `" + _sampleTemplate->Name() +
                               "` has no `KorPoolable` component, so it can't be pooled!",
                           "KorPool");
        // An instance outside the stock would stay in the scene for good.
        Platform::World::Current().Destroy(*copy);
        return nullptr;
    }
    poolable->Pool = this;
    _created.push_back(poolable);
    return poolable;
}

void KorPoolContainer::Forget(KorPoolable* aPoolable)
{
    std::erase_if(_created, [aPoolable](KorPoolable* aP) { return aP == aPoolable; });
    // Every copy of it goes: a twice-returned object sits on the stack twice.
    const auto free = _objects.begin() + (_currentIndex + 1);
    // With the stack A, B, A, forgetting A moves B to slot 0 and lowers _currentIndex from 2 to 0.
    // The fill then nulls slots 1 and 2, whose contents remove_if leaves unspecified.
    const auto kept =
        std::remove_if(_objects.begin(), free, [aPoolable](KorPoolable* aP) { return aP == aPoolable; });
    _currentIndex -= static_cast<int>(free - kept);
    std::fill(kept, free, nullptr);
}
} // namespace Korvane
