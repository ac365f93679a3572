#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KorNode.h"
#include "framework/core/KorNodeList.h"
#include "framework/inject/InjectAttribute.h"
#include "framework/utils/KorEnum.h"
#include "game/ui/kit/IController.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform
{
class Camera;
class UiRoot;
} // namespace Platform

namespace Verdalune
{
class FlyingLabel;
class FlyingLabelsView;

/// Short texts over points of the world (a coin's value where it was picked up) that follow the
/// point on screen, rise and fade. A number spawned near a visible label of the same kind merges
/// into it. Labels come from a fixed pool per kind; those in use are the entities of the label
/// node list. Show and Hide do nothing. A kind whose labels are all in use warns once, then
/// counts the spawns it drops until a label is free again.
class FlyingLabelsController : public Korvane::ISystem, public Korvane::IExecuteSystem, public IController
{
public:
    enum class ValueMode
    {
        Add = 0,
        Replace = 1
    };
    using LabelNode = Korvane::KorNode<FlyingLabel>;

    static constexpr const char* ViewPath = "UI/FlyingLabelsView/FlyingLabelsView";
    /// World units (x and y only) within which a new number merges into a visible label.
    static constexpr float MergeDistance = 0.75f;

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<FlyingLabelsController>& aTable)
    {
        aTable.Field(&FlyingLabelsController::uiRoot);
    }

    void SpawnLabel(const std::string& aValue, const Platform::Vector3& aWorldPosition,
                    std::string_view aKind);
    /// In mode Add a merged label shows the sum of its number and aValue.
    void SpawnLabel(int aValue, const Platform::Vector3& aWorldPosition, std::string_view aKind,
                    ValueMode aValueMode);
    /// Kinds of an enumeration are the member's name (LabelKind::Coin is "Coin").
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    void SpawnLabel(const std::string& aValue, const Platform::Vector3& aWorldPosition, TEnum aKind)
    {
        SpawnLabel(aValue, aWorldPosition, Korvane::KorEnum<TEnum>::ToString(aKind));
    }
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    void SpawnLabel(int aValue, const Platform::Vector3& aWorldPosition, TEnum aKind, ValueMode aValueMode)
    {
        SpawnLabel(aValue, aWorldPosition, Korvane::KorEnum<TEnum>::ToString(aKind), aValueMode);
    }

    /// A world position on the screen in UI units (z = 0), through the main camera.
    Platform::Vector3 ConvertToUICoordinates(const Platform::Vector3& aWorldPosition) const;

    /// Labels in use now.
    int LabelsInUse() const;
    const std::vector<Platform::Ref<FlyingLabel>>& Pool() const { return _labelsPool; }
    FlyingLabelsView* View() const { return _view.Get(); }

    void Show() override {}
    void Hide() override {}
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    FlyingLabel* FindNear(const Platform::Vector3& aWorldPosition, std::string_view aKind) const;
    FlyingLabel* FindFree(std::string_view aKind) const;
    /// The near label, else a free one; null, with a warning at the first miss of a run of misses
    /// and a count of the dropped spawns once one is free again.
    FlyingLabel* Take(FlyingLabel* aNear, std::string_view aKind);
    void Spawn(FlyingLabel& aLabel, const Platform::Vector3& aWorldPosition);

    struct Exhaustion
    {
        std::string kind;
        int dropped = 0; // spawns not shown since the pool ran dry; 0 while labels are free
    };

    Platform::Ref<FlyingLabelsView> _view;
    std::vector<Exhaustion> _exhausted;
    std::vector<Platform::Ref<FlyingLabel>> _labelsPool;
    std::shared_ptr<Korvane::KorNodeList<LabelNode>> _labelNodes;
    Platform::Ref<Platform::Camera> _worldCamera;
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::FlyingLabelsController::ValueMode, "ValueMode", {"Add", 0}, {"Replace", 1})
