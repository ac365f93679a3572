/*
 * Shows numbers and texts over world points with labels copied in advance from the view's
 * templates. A spawn takes a visible label near the point or else a free one, sets its text,
 * places it and adds its entity to the engine, and Execute then walks the labels through the node
 * list. Execute moves each label, hides it when its life is over and takes its entity out once the
 * fade is done. AddedToEngine has to run first: before it the pool is empty and Execute returns at
 * once.
 */
#include "game/ui/flyinglabels/FlyingLabelsController.h"

#include "framework/core/KorEngine.h"
#include "framework/core/KorEntity.h"
#include "framework/inject/KorInject.h"
#include "framework/log/A.h"
#include "game/ui/flyinglabels/FlyingLabel.h"
#include "game/ui/flyinglabels/FlyingLabelsView.h"
#include "game/ui/kit/ScreenViews.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"

#include <algorithm>

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[FlyingLabelsController]";

// The entity component is added on first need and found again on later calls, so a template does
// not have to carry one.
Korvane::KorEntity& EntityOf(FlyingLabel& aLabel)
{
    Korvane::KorEntity* entity = aLabel.GetComponent<Korvane::KorEntity>();
    return entity != nullptr ? *entity : *aLabel.Object().AddComponent<Korvane::KorEntity>();
}
} // namespace

void FlyingLabelsController::AddedToEngine()
{
    // Injection comes first because uiRoot, used below as parent and anchor, is filled by it.
    Korvane::KorInject::Inject(this);
    _worldCamera = Platform::Camera::Main();
    _labelNodes = Korvane::KorEngine::GetNodes<LabelNode>();
    _view = ScreenViews::Create<FlyingLabelsView>(
        ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr, kTag);
    // Without a view the pool stays empty, so later spawns find no label and are counted as
    // dropped.
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    for (const LabelItem& item : _view->labels)
    {
        if (item.templateObject == nullptr)
            continue;
        for (int i = 0; i < item.quantity; ++i)
        {
            Platform::SceneObject* copy =
                Platform::World::Current().Instantiate(*item.templateObject, &_view->Object());
            FlyingLabel* label = copy != nullptr ? copy->GetComponent<FlyingLabel>() : nullptr;
            if (label == nullptr)
            {
                Korvane::A::Error("The label template `" + item.templateObject->Name() + "` of `" +
                                      std::string(ViewPath) + "` has no FlyingLabel.",
                                  kTag);
                if (copy != nullptr)
                    Platform::World::Current().Destroy(*copy);
                // Every further copy of this template would fail the same way, so one error is
                // logged per item and the next item goes on.
                break;
            }
            // The item's kind replaces the template's own, as the searches compare this string
            // with the kind asked for.
            label->kind = item.kind;
            label->Free();
            label->PrepareNumbers();
            label->SetActive(false);
            _labelsPool.push_back(label);
        }
    }
}

void FlyingLabelsController::RemovedFromEngine()
{
    for (FlyingLabel* label : _labelsPool)
    {
        if (label == nullptr)
            continue;
        // The entity leaves the engine before its object is destroyed, so that the node list does
        // not keep a node for a dead label. A label that was never spawned gets an entity here,
        // which is not in the engine and goes with the object.
        Korvane::KorEntity& entity = EntityOf(*label);
        if (entity.IsAddedToEngine())
            Korvane::KorEngine::RemoveEntity(entity);
        Platform::World::Current().Destroy(label->Object());
    }
    _labelsPool.clear();
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view = nullptr;
    // With the list gone, Execute does nothing and LabelsInUse gives 0.
    _labelNodes.reset();
}

// Returns the first match in pool order, not the closest one. Fading labels count too, as they are
// still visible.
FlyingLabel* FlyingLabelsController::FindNear(const Platform::Vector3& aWorldPosition,
                                              std::string_view aKind) const
{
    for (FlyingLabel* label : _labelsPool)
    {
        if (label == nullptr || !label->IsVisible() || label->kind != aKind)
            continue;
        // Only x and y count: two pickups one behind the other on screen still merge.
        const Platform::Vector2 d{label->WorldPosition().x - aWorldPosition.x,
                                  label->WorldPosition().y - aWorldPosition.y};
        // The limit itself is excluded. Offsets of 0.5 and 0.5 give about 0.71 and merge; 0.6 and
        // 0.5 give about 0.78 and do not.
        if (glm::length(d) < MergeDistance)
            return label;
    }
    return nullptr;
}

// Being free is not enough: a label is free from the start of its fade, and taking it then would
// pull it away from its old point while still on screen.
FlyingLabel* FlyingLabelsController::FindFree(std::string_view aKind) const
{
    for (FlyingLabel* label : _labelsPool)
        if (label != nullptr && label->IsFree() && !label->IsVisible() && label->kind == aKind)
            return label;
    return nullptr;
}

FlyingLabel* FlyingLabelsController::Take(FlyingLabel* aNear, std::string_view aKind)
{
    // A merge needs no free label, so it neither counts as a drop nor ends a run of misses.
    if (aNear != nullptr)
        return aNear;
    const auto episode = std::find_if(_exhausted.begin(), _exhausted.end(),
                                      [aKind](const Exhaustion& aEpisode) { return aEpisode.kind == aKind; });
    if (FlyingLabel* label = FindFree(aKind))
    {
        if (episode != _exhausted.end() && episode->dropped > 0)
        {
            Korvane::A::Log(
                Korvane::A::Format("Labels `{0}` spawn again; {1} were not shown while all were in use.",
                                   aKind, episode->dropped),
                kTag);
            // The entry stays with a count of 0, so the next miss of this kind warns again. Three
            // misses and then a hit give one warning, one log line with 3, and a count back at 0.
            episode->dropped = 0;
        }
        return label;
    }
    // Once per episode: a pool that runs dry usually stays dry for a few frames of pickups, and a
    // warning a frame would cost more than the labels it is about.
    Exhaustion& exhausted =
        episode != _exhausted.end() ? *episode : _exhausted.emplace_back(Exhaustion{std::string(aKind), 0});
    if (exhausted.dropped++ == 0)
        Korvane::A::Warning("Can't spawn label `" + std::string(aKind) + "`", kTag);
    return nullptr;
}

void FlyingLabelsController::SpawnLabel(const std::string& aValue, const Platform::Vector3& aWorldPosition,
                                        std::string_view aKind)
{
    FlyingLabel* label = Take(FindNear(aWorldPosition, aKind), aKind);
    if (label == nullptr)
        return;
    label->SetCaption(aValue);
    Spawn(*label, aWorldPosition);
}

void FlyingLabelsController::SpawnLabel(int aValue, const Platform::Vector3& aWorldPosition,
                                        std::string_view aKind, ValueMode aValueMode)
{
    // The near label is looked up apart from Take, whose result alone would not tell a merge from
    // a fresh label.
    FlyingLabel* near = FindNear(aWorldPosition, aKind);
    FlyingLabel* label = Take(near, aKind);
    if (label == nullptr)
        return;
    // A near label showing 5 and a new 3 give 8. A label from the free ones still holds the number
    // of its last use, which must not be added.
    if (near != nullptr && aValueMode == ValueMode::Add)
        aValue += near->Value();
    label->SetValue(aValue);
    Spawn(*label, aWorldPosition);
}

// Serves new and merged labels alike: a merged one jumps to the new point, starts rising from
// there again and gets a full life.
void FlyingLabelsController::Spawn(FlyingLabel& aLabel, const Platform::Vector3& aWorldPosition)
{
    aLabel.SetWorldPosition(aWorldPosition);
    aLabel.SetOffsetPosition({0, 0, 0});
    aLabel.GetTransform().SetLocalPosition(ConvertToUICoordinates(aWorldPosition));
    // Read before Show sets the flag. A visible label already has its entity in the engine, so
    // only one that was not visible is added.
    const bool wasVisible = aLabel.IsVisible();
    aLabel.SetActive(true);
    if (!wasVisible)
        Korvane::KorEngine::AddEntity(EntityOf(aLabel));
    aLabel.Show();
}

Platform::Vector3
FlyingLabelsController::ConvertToUICoordinates(const Platform::Vector3& aWorldPosition) const
{
    const Platform::UiCamera* camera = Platform::UiCamera::Current();
    // Without a UI camera the position is the UI origin.
    return camera != nullptr ? camera->WorldToUi(aWorldPosition, _worldCamera) : Platform::Vector3(0);
}

// Fading labels are included, as their entities stay in the list until the fade is over.
int FlyingLabelsController::LabelsInUse() const
{
    return _labelNodes != nullptr ? _labelNodes->Count() : 0;
}

void FlyingLabelsController::Execute()
{
    if (_labelNodes == nullptr)
        return;
    const float dt = Platform::Time::DeltaTime();
    // This copy of the pointer keeps the list alive through the loop even if the member is reset
    // meanwhile.
    const std::shared_ptr<Korvane::KorNodeList<LabelNode>> nodes = _labelNodes;
    // Walking from the end lets the current node be removed without shifting the ones still to
    // come.
    for (int i = nodes->Count() - 1; i >= 0; --i)
    {
        LabelNode* node = (*nodes)[i];
        if (node == nullptr)
            continue;
        FlyingLabel& label = *node->Component1;
        Platform::Vector3 offset = label.OffsetPosition();
        offset.y += dt * label.flyingSpeed;
        label.SetOffsetPosition(offset);
        // The world point is converted anew each frame so the label follows it when the camera
        // moves; the rise is added afterwards, in UI units. At speed 10 and a life of 1 s it is
        // about 10 units up when the fade starts, and it keeps rising during the fade.
        label.GetTransform().SetLocalPosition(ConvertToUICoordinates(label.WorldPosition()) + offset);
        label.SetLifeTime(label.LifeTime() - dt);
        // The free check keeps Hide from restarting the fade in every frame after the life has run
        // out.
        if (label.LifeTime() <= 0 && !label.IsFree())
            label.Hide();
        // Checked after Hide, so a label without a widget, which vanishes at once, leaves in the
        // same frame.
        if (label.IsFree() && !label.IsVisible())
            Korvane::KorEngine::RemoveEntity(*node->Entity);
    }
}
} // namespace Verdalune
