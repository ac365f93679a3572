/*
 * Supplies the flow tests with a component and a system to observe, and with builders for the JSON
 * they load. Levels from LevelJson carry PoolUser components, which draw on a pool named "Spark",
 * as PoolJson can describe. PassCounter writes each pass and the current node count to a journal
 * the test owns.
 */
#include "FlowTestTypes.h"

#include "framework/core/KorEngine.h"
#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolable.h"
#include "platform/scene/SceneObject.h"

PLATFORM_DEFINE_TYPE(FlowTest::PoolUser, "FlowTestPoolUser")

namespace FlowTest
{
void PoolUser::OnEnable()
{
    _spark = Korvane::KorPool::Get("Spark");
}

void PoolUser::OnDisable()
{
    if (_spark != nullptr)
        _spark->GetComponent<Korvane::KorPoolable>()->ReturnToPool();
    // Cleared so that a second disable does not return the same object twice.
    _spark = nullptr;
}

void PassCounter::AddedToEngine()
{
    Korvane::KorEngine::GetNodes<PoolUserNode>();
}

void PassCounter::Initialize()
{
    Note("initialize");
}

void PassCounter::Cleanup()
{
    Note("cleanup");
}

void PassCounter::Note(const char* aPass) const
{
    // Without a journal nothing is recorded; with three nodes an entry reads "initialize 3".
    if (journal != nullptr)
        journal->push_back(std::string(aPass) + " " +
                           std::to_string(Korvane::KorEngine::GetNodes<PoolUserNode>()->Count()));
}

std::string LevelJson(int aEntities)
{
    std::string children;
    // Two entities give E0 and E1 with one comma between; zero leaves the array empty.
    for (int i = 0; i < aEntities; ++i)
        children += std::string(i > 0 ? ", " : "") + R"({"name": "E)" + std::to_string(i) +
                    R"(", "components": [{"type": "KorEntity"}, {"type": "FlowTestPoolUser"}]})";
    return R"({"objects": [{"name": "Stage", "components": [{"type": "KorEntity"}], "children": [)" +
           children + R"(]}, {"name": "Scenery", "children": [{"name": "Rock"}]}]})";
}

std::string PresetJson(const std::vector<std::string>& aScenes, const std::vector<bool>& aRandom)
{
    std::string levels;
    // aRandom is read at the scene's index, so it needs at least as many entries as aScenes.
    for (std::size_t i = 0; i < aScenes.size(); ++i)
        levels += std::string(i > 0 ? ", " : "") + R"({"sceneName": ")" + aScenes[i] +
                  R"(", "isAllowForRandomSelection": )" + (aRandom[i] ? "true" : "false") + "}";
    return R"({"asset": {"type": "LevelsPreset", "fields": {"levels": [)" + levels + "]}}}";
}

std::string PoolJson(const std::string& aName, int aInitialSize)
{
    // The template reference and the object below share aName, which is inserted unescaped.
    return R"({"asset": {"type": "KorPoolPreset", "fields": {"items": [{"template": "#)" + aName +
           R"(", "initialSize": )" + std::to_string(aInitialSize) + R"(, "isGrow": true}]}},
      "objects": [{"name": ")" +
           aName + R"(", "components": [{"type": "KorPoolable"}]}]})";
}
} // namespace FlowTest
