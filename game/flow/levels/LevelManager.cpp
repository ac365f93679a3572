/*
 * Turns level indices, scene names and weighted random draws into operations of the LevelLoader on
 * the same object, and moves a level's entities in and out of the engine around them. A request
 * that passes CanStart gives the loader one-shot callbacks: OnLevelLeaving as an unload begins,
 * OnLevelReady when a load has finished. A requested level is remembered too, so that its own
 * number is reported while it is in play.
 */
#include "game/flow/levels/LevelManager.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "framework/utils/KorRandom.h"
#include "game/flow/levels/LevelLoader.h"
#include "game/flow/levels/LevelsPreset.h"
#include "platform/assets/Assets.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"

PLATFORM_DEFINE_TYPE(Verdalune::LevelManager, "LevelManager", PLATFORM_FIELD(levelsPreset),
                     PLATFORM_FIELD(entityContainerName), PLATFORM_FIELD(setLoadedSceneAsActive))

namespace Verdalune
{
using Korvane::A;

namespace
{
constexpr const char* kTag = "[LevelManager]";
// What a draw adds to every weight: a level just drawn comes back into play gradually.
constexpr float kWeightGrowth = 0.05f;

// Empties the slot before the call, so a callback can register its successor without having it
// wiped afterwards. The explicit null is needed because a moved-from std::function is left in an
// unspecified state.
void RunOnce(LevelManager::LevelManagerCallback& aCallback)
{
    if (!aCallback)
        return;
    LevelManager::LevelManagerCallback callback = std::move(aCallback);
    aCallback = nullptr;
    callback();
}
} // namespace

void LevelManager::Awake()
{
    _loader = GetComponent<LevelLoader>();
    A::Assert(_loader == nullptr, "LevelManager needs a LevelLoader component on the same object!", kTag,
              this, true);
    // The loader sits on this object: the two go together, so the subscription needs no removal.
    if (_loader != nullptr)
        _loader->EventFailLoading.Add([this](const std::string& aScene, const std::string& aProblem)
                                      { EventFailLoading.Raise(aScene, aProblem); });
}

int LevelManager::TotalLevels() const
{
    A::Assert(levelsPreset == nullptr, "LevelsPreset is not setted!", kTag, this);
    return levelsPreset != nullptr ? static_cast<int>(levelsPreset->levels.size()) : 0;
}

bool LevelManager::IsLevelLoaded() const
{
    return _loader != nullptr && _loader->HasScene();
}

std::string LevelManager::LastScene() const
{
    const std::vector<std::string>& history = ScenesHistory();
    return history.empty() ? std::string() : history.back();
}

const std::vector<std::string>& LevelManager::ScenesHistory() const
{
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<std::string> none;
    return _loader != nullptr ? _loader->scenesHistory : none;
}

LevelManager* LevelManager::OnLoaded(LevelManagerCallback aCallback)
{
    _loadedCallback = std::move(aCallback);
    return this;
}

LevelManager* LevelManager::OnUnloaded(LevelManagerCallback aCallback)
{
    _unloadedCallback = std::move(aCallback);
    return this;
}

// An empty result covers a missing preset, an empty list and an index out of range. The index
// overloads of LoadLevel and UnloadCurrentAndLoad then do nothing, so the level in play stays.
std::string LevelManager::SceneAt(int aLevelIndex) const
{
    A::Assert(levelsPreset == nullptr, "LevelsPreset is not setted!", kTag, this);
    if (levelsPreset == nullptr)
        return {};
    if (levelsPreset->levels.empty())
    {
        // Worded for the level designer: the index warning below would not say which file to fix.
        const std::string file = (Platform::Assets::Root() / (levelsPreset->name + ".json")).string();
        A::Error(file + ": asset.fields.levels: the level list is empty, so no level can be loaded.", kTag,
                 this);
        return {};
    }
    if (aLevelIndex < 0 || aLevelIndex >= static_cast<int>(levelsPreset->levels.size()))
    {
        A::Warning(A::Format("Index of level out of bounds ({0}).", aLevelIndex), kTag, this);
        return {};
    }
    return levelsPreset->levels[static_cast<std::size_t>(aLevelIndex)].sceneName;
}

// Index 4 is kept as number 5. A bad index leaves the scene empty, which LevelNumberInPlay treats
// as no request.
void LevelManager::SetRequestedLevel(int aLevelIndex, int aSavedNumber)
{
    _requestedScene = SceneAt(aLevelIndex);
    _requestedNumber = aLevelIndex + 1;
    _savedNumberAtRequest = aSavedNumber;
}

// Say number 5 is requested while the saved number is 2: the answer is 5 once that scene is the
// newest in the history, and 3 after a win raises the saved number to 3. Until the scene has
// loaded, the saved number is normally given.
int LevelManager::LevelNumberInPlay(int aSavedNumber) const
{
    // Restarts reload the requested scene and keep its number; a win moves the saved number on,
    // and from then on the saved game's levels are played.
    const bool requestedInPlay =
        !_requestedScene.empty() && aSavedNumber == _savedNumberAtRequest && LastScene() == _requestedScene;
    return requestedInPlay ? _requestedNumber : aSavedNumber;
}

LevelManager* LevelManager::LoadLevel(int aLevelIndex)
{
    const std::string scene = SceneAt(aLevelIndex);
    return scene.empty() ? this : LoadLevel(scene);
}

bool LevelManager::CanStart(const std::string& aLevelName) const
{
    if (_loader == nullptr)
        return false;
    if (_loader->IsBusy())
    {
        A::Warning("Can't load or unload `" + aLevelName + "` while a level is loading or unloading.", kTag,
                   this);
        return false;
    }
    return true;
}

LevelManager* LevelManager::LoadLevel(const std::string& aLevelName)
{
    // Needed although the loader refuses as well: a refused LoadScene still returns the loader, so
    // the chained call would replace the finish callback of the load already running.
    if (!CanStart(aLevelName))
        return this;
    _loader->LoadScene(aLevelName)->OnFinishLoading([this, aLevelName] { OnLevelReady(aLevelName); });
    return this;
}

LevelManager* LevelManager::LoadRandom()
{
    BuildRandomLevels();
    return LoadLevel(SelectRandomLevel());
}

LevelManager* LevelManager::UnloadCurrentAndLoad(int aLevelIndex)
{
    const std::string scene = SceneAt(aLevelIndex);
    return scene.empty() ? this : UnloadCurrentAndLoad(scene);
}

LevelManager* LevelManager::UnloadCurrentAndLoad(const std::string& aLevelName)
{
    if (!CanStart(aLevelName))
        return this;
    // Without a scene no unload follows, and the callback would be left waiting for a later one.
    if (_loader->HasScene())
        _loader->OnBeginUnloading([this] { OnLevelLeaving(); });
    _loader->OnFinishLoading([this, aLevelName] { OnLevelReady(aLevelName); });
    _loader->UnloadCurrentAndLoad(aLevelName);
    return this;
}

LevelManager* LevelManager::UnloadCurrentAndLoadRandom()
{
    BuildRandomLevels();
    return UnloadCurrentAndLoad(SelectRandomLevel());
}

LevelManager* LevelManager::UnloadCurrent()
{
    if (_loader == nullptr || !_loader->HasScene() || !CanStart(_loader->CurrentScene()))
        return this;
    _loader->UnloadScene(_loader->CurrentScene())->OnBeginUnloading([this] { OnLevelLeaving(); });
    return this;
}

void LevelManager::BuildRandomLevels()
{
    // Without a preset the list is not marked as built, so a later call tries again.
    if (_randomLevelsBuilt || levelsPreset == nullptr)
        return;
    _randomLevelsBuilt = true;
    for (std::size_t i = 0; i < levelsPreset->levels.size(); ++i)
        if (levelsPreset->levels[i].isAllowForRandomSelection)
            _randomLevels.push_back({static_cast<int>(i), 1.0f});
}

// Each weight is a stretch of the line from 0 to total, and r picks the stretch it falls in. Three
// levels at 1 give a total of 3, and r = 1.4 picks the second, which spans 1 to 2. The weights
// then become 1.05, 0 and 1.05; if the next draw picks another level, the second rises to 0.05.
int LevelManager::SelectRandomLevel()
{
    BuildRandomLevels();
    // With no level open to random selection the answer is index 0, the first level of the preset.
    if (_randomLevels.empty())
        return 0;
    float total = 0;
    for (const RandomLevelItem& item : _randomLevels)
        total += item.probability;
    const float r = Korvane::KorRandom::Range(0.0f, total);
    std::size_t chosen = 0;
    float sum = 0;
    for (std::size_t i = 0; i < _randomLevels.size(); ++i)
    {
        const float weight = _randomLevels[i].probability;
        if (sum <= r && r <= sum + weight)
        {
            chosen = i;
            break;
        }
        sum += weight;
    }
    for (RandomLevelItem& item : _randomLevels)
        item.probability += kWeightGrowth;
    // Set after the growth, so the level just drawn ends at exactly 0.
    _randomLevels[chosen].probability = 0;
    return _randomLevels[chosen].levelIndex;
}

void LevelManager::OnLevelReady(const std::string& aSceneName)
{
    if (setLoadedSceneAsActive)
        if (Platform::Scene* scene = Platform::SceneManager::GetScene(aSceneName))
            Platform::World::Current().SetActiveScene(*scene);
    const std::size_t before = Korvane::KorEngine::EntityCount();
    // Entities are registered before Initialize, and both come before the event and the callback,
    // so listeners find the level already in the engine.
    Korvane::KorEngine::AddEntitiesFromHierarchy(entityContainerName);
    A::Verbose(A::Format("Level `{0}` is in: {1} entities under `{2}` registered.", aSceneName,
                         Korvane::KorEngine::EntityCount() - before, entityContainerName),
               kTag, this);
    Korvane::KorEngine::Initialize();
    EventFinishLoading.Raise();
    RunOnce(_loadedCallback);
}

void LevelManager::OnLevelLeaving()
{
    // Cleanup goes first, while the level's entities are still registered, so that systems can
    // reach their nodes, such as coins still to be released.
    Korvane::KorEngine::Cleanup();
    Korvane::KorEngine::RemoveEntitiesFromHierarchy(entityContainerName);
    // This is the start of the unload: the scene still exists and the loader is busy, so a level
    // load asked for directly in the callback is refused.
    RunOnce(_unloadedCallback);
}
} // namespace Verdalune
