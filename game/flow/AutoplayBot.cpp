#include "game/flow/AutoplayBot.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/flow/levels/LevelLoader.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/progress/Location.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/touchstick/TouchStickView.h"
#include "game/world/common/Player.h"
#include "game/world/painting/GroundChecker.h"
#include "game/world/painting/GroundPainter.h"
#include "game/world/plants/Plant.h"
#include "game/world/watergun/WaterGun.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

PLATFORM_DEFINE_TYPE(Verdalune::AutoplayBot, "AutoplayBot", PLATFORM_FIELD(minHoldTime),
                     PLATFORM_FIELD(maxHoldTime), PLATFORM_FIELD(minLiftTime), PLATFORM_FIELD(maxLiftTime),
                     PLATFORM_FIELD(retargetInterval), PLATFORM_FIELD(minTargetDistance),
                     PLATFORM_FIELD(edgeMargin), PLATFORM_FIELD(searchStep), PLATFORM_FIELD(dragRadii),
                     PLATFORM_FIELD(fingerSpeed), PLATFORM_FIELD(turnRate))

namespace Verdalune
{
namespace
{
using Korvane::A;
using Platform::Vector2;
using Platform::Vector3;

constexpr const char* kTag = "[Autoplay]";
// Not 0: a desktop run maps the mouse onto touch 0, and a click must not take over the bot's finger.
constexpr int kFingerId = 5;
// Frames a press may wait for the stick to take it before the finger lifts and tries again.
constexpr int kPressPatience = 5;
// Seconds between two checks that a held press really moves the character.
constexpr float kProgressInterval = 1.5f;
// World units the character must cover per check, else the target counts as out of reach.
constexpr float kMinProgress = 1;
constexpr std::size_t kMaxRejected = 64;
// When the stream's aim point comes within kSoakReach of a plant, the bot slows to a creep, so the
// water soaks the plant's ground, as a player does; plants nearer than kSoakNear are under the
// stream's arc and left for later.
constexpr float kSoakNear = 2.4f;
constexpr float kSoakReach = 1.2f;
constexpr float kCreepRadii = 0.3f;

// Shortest signed turn from aFrom to aTo, degrees in −180..180.
float DeltaAngle(float aFrom, float aTo)
{
    float delta = std::fmod(aTo - aFrom, 360.0f);
    if (delta > 180)
        delta -= 360;
    else if (delta < -180)
        delta += 360;
    return delta;
}

float YawTowards(const Vector3& aFrom, const Vector3& aTo)
{
    return std::atan2(aTo.x - aFrom.x, aTo.z - aFrom.z) * Platform::Math::Rad2Deg;
}

bool IsBelow(const Platform::SceneObject* aObject, const Platform::SceneObject& aAncestor)
{
    for (; aObject != nullptr; aObject = aObject->Parent())
        if (aObject == &aAncestor)
            return true;
    return false;
}
} // namespace

AutoplayBot::AutoplayBot() : _script(std::make_unique<Platform::ScriptedInput>()) {}

AutoplayBot::~AutoplayBot() = default;

bool AutoplayBot::IsWanted()
{
    return Platform::Application::Config().autoplay;
}

void AutoplayBot::Start()
{
    if (!IsWanted())
        return;
    Platform::Input::AttachSource(*_script);
    _attached = true;
    A::Log("Playing by itself: touches go to the touch stick.", kTag, this);
}

void AutoplayBot::OnDestroy()
{
    if (_attached)
        Platform::Input::DetachSource(*_script);
    _attached = false;
}

bool AutoplayBot::FindLevel()
{
    // Checked every frame: a level change destroys the player and the ground under the bot.
    Platform::World& world = Platform::World::Current();
    if (_levelManager == nullptr)
        _levelManager = world.FindComponent<LevelManager>();
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    _stick = menu != nullptr ? menu->GetController<TouchStickController>() : nullptr;
    const bool levelIn = _levelManager != nullptr && _levelManager->IsLevelLoaded() &&
                         (_levelManager->Loader() == nullptr || !_levelManager->Loader()->IsBusy());
    // The level's ground and player are searched for only when the references have gone: a
    // search walks every component of the world, which a grown level has tens of thousands of.
    if (!levelIn)
    {
        _painter = nullptr;
        _player = nullptr;
    }
    else
    {
        if (_painter == nullptr)
            _painter = world.FindComponent<GroundPainter>();
        if (_player == nullptr)
            if (const Player* player = world.FindComponent<Player>())
                _player = &player->GetTransform();
    }
    return _stick != nullptr && _stick->View() != nullptr && _painter != nullptr && _player != nullptr &&
           _painter->PixelCount() > 0;
}

void AutoplayBot::EnableStickLikeTheLobby()
{
    if (_stickEnabled)
        return;
    _stickEnabled = true;
    if (_stick->View()->IsEnabled())
        return;
    A::Log("No lobby yet: enabling the touch stick and starting play as the lobby would.", kTag, this);
    _stick->SetEnable(true)->SetVisible(true);
    _location = Platform::World::Current().FindComponent<Location>();
    if (_location != nullptr)
        _location->gameStarted = true;
    _plants.clear();
    if (const Platform::Transform* stage = _painter->GetTransform().Parent())
        stage->Object().GetComponentsInChildren(_plants);
}

void AutoplayBot::Update()
{
    if (!_attached)
        return;
    if (!FindLevel())
    {
        // Between levels: the finger comes off and the next level gets the stick enabled again.
        if (_pressing)
            Lift();
        _stickEnabled = false;
        return;
    }
    EnableStickLikeTheLobby();

    const float dt = Platform::Time::UnscaledDeltaTime();
    _phaseTime -= dt;
    if (!_pressing)
    {
        if (_phaseTime <= 0)
            Press();
        return;
    }
    if (_phaseTime <= 0)
    {
        Lift();
        return;
    }
    Drag(dt);
}

Vector2 AutoplayBot::StickPixels() const
{
    const Platform::UiRoot* root = _stick->uiRoot != nullptr ? _stick->uiRoot : Platform::UiRoot::Find();
    const float pixelsPerUnit = root != nullptr ? root->PixelsPerUnit() : 1.0f;
    const float length = (_creeping ? kCreepRadii : dragRadii) * _stick->View()->radius * pixelsPerUnit;
    // The walk's heading in the camera's frame: the input system turns the stick by the camera's yaw.
    const Platform::Camera* camera = Platform::Camera::Main();
    const float yaw = camera != nullptr ? camera->GetTransform().EulerAngles().y : 0.0f;
    const float relative = (_heading - yaw) * Platform::Math::Deg2Rad;
    return Vector2(std::sin(relative), std::cos(relative)) * length;
}

void AutoplayBot::Press()
{
    const float width = static_cast<float>(Platform::Input::ScreenWidth());
    const float height = static_cast<float>(Platform::Input::ScreenHeight());
    const Vector2 point(Platform::Random::Range(0.3f, 0.7f) * width,
                        Platform::Random::Range(0.12f, 0.38f) * height);
    // A thumb waits for the curtain to lift: press only where the stick is what the finger meets.
    const Platform::UiRoot* root = _stick->uiRoot != nullptr ? _stick->uiRoot : Platform::UiRoot::Find();
    const Platform::UiWidget* hit = root != nullptr ? root->HitTest(point) : nullptr;
    if (hit == nullptr || !IsBelow(&hit->Object(), _stick->View()->Object()))
    {
        _phaseTime = Platform::Random::Range(minLiftTime, maxLiftTime);
        return;
    }
    _pressPoint = point;
    _finger = point;
    _script->Press(_script->Frame(), kFingerId, point);
    _pressing = true;
    _pressFrames = 0;
    _phaseTime = Platform::Random::Range(minHoldTime, maxHoldTime);
    _retargetTime = 0;
    _checkTime = kProgressInterval;
    _checkPosition = _player->Position();
}

void AutoplayBot::Lift()
{
    _script->Release(_script->Frame(), kFingerId, _finger);
    _pressing = false;
    _phaseTime = Platform::Random::Range(minLiftTime, maxLiftTime);
}

void AutoplayBot::Drag(float aDeltaTime)
{
    // The stick should be held from the frame after the press; if something else took the touch,
    // lift and press again.
    if (++_pressFrames > kPressPatience && !_stick->IsTouched())
    {
        Lift();
        return;
    }
    const Vector3 position = _player->Position();
    CheckProgress(position, aDeltaTime);
    // A target is kept until the stream has wet it or the time is up: long straight strokes
    // leave an unbroken trail, where a heading that keeps swinging scatters the shots.
    _retargetTime -= aDeltaTime;
    if (_targetPixel < 0 || _retargetTime <= 0 ||
        _painter->GetMaskValue(_targetPixel) != GroundPainter::EmptyPixel)
    {
        Retarget(position);
        _retargetTime = retargetInterval;
    }

    float wanted = _heading;
    const float limit = _painter->uvToWorld - edgeMargin;
    if (std::fabs(position.x) > limit || std::fabs(position.z) > limit)
        wanted = YawTowards(position, Vector3(0)); // off towards the middle before the edge
    else if (_wanderTime > 0)
    {
        _wanderTime -= aDeltaTime;
        wanted = _wanderHeading;
    }
    else if (_targetPixel >= 0)
        wanted = YawTowards(position, _target);
    const float maxTurn = turnRate * aDeltaTime;
    _heading += std::clamp(DeltaAngle(_heading, wanted), -maxTurn, maxTurn);
    // Creep while the stream sweeps over a plant's ground, so it soaks long enough to revive.
    _creeping = _aimingPlant && _wanderTime <= 0 && IsStreamNear(_target);

    const Vector2 goal = _pressPoint + StickPixels();
    const Vector2 step = goal - _finger;
    const float length = glm::length(step);
    if (length < 0.5f)
        return;
    _finger += length > fingerSpeed ? step * (fingerSpeed / length) : step;
    _script->Move(_script->Frame(), kFingerId, _finger);
}

bool AutoplayBot::IsStreamNear(const Vector3& aPoint) const
{
    const WaterGun* gun = _player->Object().GetComponent<WaterGun>();
    const Platform::SceneObject* firePoint = gun != nullptr ? gun->staticFirePoint.Get() : nullptr;
    if (firePoint == nullptr)
        return false;
    const Vector3 origin = firePoint->GetTransform().Position();
    const Vector3 direction = firePoint->GetTransform().Forward();
    if (direction.y >= -0.01f)
        return false;
    const Vector3 landing = origin + direction * (-origin.y / direction.y);
    return glm::length(Vector2(landing.x - aPoint.x, landing.z - aPoint.z)) < kSoakReach;
}

bool AutoplayBot::AimAtPlant(const Vector3& aFrom)
{
    const float limit = _painter->uvToWorld - edgeMargin;
    float best = std::numeric_limits<float>::max();
    _targetPixel = -1;
    for (const Platform::Ref<Plant>& plant : _plants)
    {
        const auto* checker = plant != nullptr ? plant->GetComponent<GroundChecker>() : nullptr;
        if (checker == nullptr || plant->isAlive || !plant->IsReady() || IsRejected(checker->pixel) ||
            _painter->GetMaskValue(checker->pixel) != GroundPainter::EmptyPixel)
            continue;
        const TargetPlant* goal = _location != nullptr ? _location->GetTargetPlant(plant->kind) : nullptr;
        if (goal == nullptr || goal->currentCount >= goal->targetCount)
            continue;
        const Vector3 point = plant->GetTransform().Position();
        const float distance = glm::distance(aFrom, Vector3(point.x, aFrom.y, point.z));
        if (std::fabs(point.x) > limit || std::fabs(point.z) > limit || distance < kSoakNear)
            continue;
        if (distance < best)
        {
            best = distance;
            _targetPixel = checker->pixel;
            _target = point;
        }
    }
    return _targetPixel >= 0;
}

void AutoplayBot::Retarget(const Vector3& aFrom)
{
    _aimingPlant = AimAtPlant(aFrom);
    if (_aimingPlant)
        return;
    const int resolution = _painter->textureResolution;
    const int step = std::max(1, searchStep);
    // Targets stay a little inside the line where the walk turns back, so reaching one never
    // trips the edge rule.
    const float limit = _painter->uvToWorld - edgeMargin - 1;
    float best = std::numeric_limits<float>::max();
    _targetPixel = -1;
    for (int py = step / 2; py < resolution; py += step)
        for (int px = step / 2; px < resolution; px += step)
        {
            const int pixel = py * resolution + px;
            if (_painter->GetMaskValue(pixel) != GroundPainter::EmptyPixel || IsRejected(pixel))
                continue;
            const Vector3 point = _painter->TexelToWorld(px, py);
            const float distance = glm::distance(aFrom, point);
            if (std::fabs(point.x) > limit || std::fabs(point.z) > limit || distance < minTargetDistance)
                continue;
            // Nearest first, but ground ahead beats ground behind (turning round costs up to twice
            // the way), and strokes along the mask's axes beat diagonal ones: the brush stamps
            // squares aligned with the mask, which join into an unbroken trail along an axis but
            // only touch at their corners on a diagonal.
            const float yaw = YawTowards(aFrom, point);
            const float turn = std::fabs(DeltaAngle(_heading, yaw)) / 180.0f;
            const float diagonal = std::fabs(std::sin(2 * yaw * Platform::Math::Deg2Rad));
            const float score = distance * (1 + turn) * (1 + diagonal);
            if (score < best)
            {
                best = score;
                _targetPixel = pixel;
                _target = point;
            }
        }
    if (_targetPixel < 0 && _wanderTime <= 0)
    {
        // Nothing dry left within reach: stroll.
        _wanderHeading = _heading + Platform::Random::Range(-90, 90);
        _wanderTime = 2;
    }
}

void AutoplayBot::CheckProgress(const Vector3& aPosition, float aDeltaTime)
{
    _checkTime -= aDeltaTime;
    if (_checkTime > 0)
        return;
    _checkTime = kProgressInterval;
    const Vector3 moved = aPosition - _checkPosition;
    _checkPosition = aPosition;
    if (glm::length(Vector2(moved.x, moved.z)) >= kMinProgress)
        return;
    // Blocked (a rock, a tree): give up on that spot and walk away from it for a moment.
    if (_targetPixel >= 0)
    {
        if (_rejected.size() >= kMaxRejected)
            _rejected.erase(_rejected.begin());
        _rejected.push_back(_targetPixel);
        _targetPixel = -1;
    }
    _wanderHeading = _heading + Platform::Random::Range(120, 240);
    _wanderTime = 1;
}

bool AutoplayBot::IsRejected(int aPixel) const
{
    return std::find(_rejected.begin(), _rejected.end(), aPixel) != _rejected.end();
}
} // namespace Verdalune
