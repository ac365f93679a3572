/*
 * Turns shake requests into per-frame camera offsets and undoes them afterwards. A Shake call
 * builds a Routine for each non-null camera in the list and steps it at once; LateUpdate steps the
 * unfinished ones on later frames. A routine writes its own ShakeState, and the pose that reaches
 * the camera is the mean of the states in that camera's CameraShakes record. Routines hold bare
 * pointers into those records, so code that clears states must also drop the routines using them.
 * A timed cancel swaps the routines for a CancelRoutine that fades the last pose, and new shakes
 * wait until it is over.
 */
#include "game/world/cameras/KorCameraShake.h"

#include "framework/log/A.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/LiveInstances.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::KorCameraShake, "KorCameraShake", PLATFORM_FIELD(cameras),
                     PLATFORM_FIELD(presets), PLATFORM_FIELD(shakeType), PLATFORM_FIELD(numShakes),
                     PLATFORM_FIELD(shakeAmount), PLATFORM_FIELD(rotationAmount), PLATFORM_FIELD(distance),
                     PLATFORM_FIELD(speed), PLATFORM_FIELD(decay), PLATFORM_FIELD(multiplyByTimeScale))

namespace Verdalune
{
using Korvane::A;
using Platform::Quaternion;
using Platform::Vector3;

namespace
{
using Shakers = Platform::LiveInstances<KorCameraShake>;

constexpr float TwoPi = 2.0f * Platform::Math::Pi;

// A point drawn uniformly inside the unit sphere.
Vector3 InsideUnitSphere()
{
    for (;;)
    {
        const Vector3 point(Platform::Random::Range(-1, 1), Platform::Random::Range(-1, 1),
                            Platform::Random::Range(-1, 1));
        if (glm::dot(point, point) <= 1.0f)
            return point;
    }
}
} // namespace

// One shake of one camera, stepped once per frame; the first step runs inside the Shake call.
struct KorCameraShake::Routine
{
    Platform::Ref<Platform::Camera> camera;
    ShakeState* state = nullptr;
    ShakeType type = ShakeType::CameraMatrix;
    Vector3 seed{0};
    Vector3 shakeAmount{0};
    Vector3 rotationAmount{0};
    float distanceArgument = 0;
    float speed = 0;
    float decay = 0;
    bool multiplyByTimeScale = true;

    bool waitForCancel = false;
    bool started = false;
    long startFrame = 0;
    int shakesLeft = 0;
    float shakeDistance = 0;
    float rotationStrength = 1;
    double startTime = 0;
    float scale = 1;
    float m1 = 1, m2 = 1, m3 = 1;
};

// The eased return to rest of CancelShake(aTime).
struct KorCameraShake::CancelRoutine
{
    float duration = 0;
    float elapsed = 0;
    struct From
    {
        Platform::Ref<Platform::Camera> camera;
        ShakeType type;
        Vector3 offset;
        Quaternion rotation;
    };
    std::vector<From> from; // each shaken camera's pose offset when the cancel began
};

// Defined here because the unique_ptr members need Routine and CancelRoutine to be complete types,
// and the header only declares them.
KorCameraShake::KorCameraShake() = default;
KorCameraShake::~KorCameraShake()
{
    Shakers::Of().Remove(this);
    if (_current == this)
        _current = Shakers::Of().Items().empty() ? nullptr : Shakers::Of().Items().back();
}

const std::vector<KorCameraShake*>& KorCameraShake::GetComponents()
{
    return Shakers::Of().Items();
}

void KorCameraShake::ShakeAll()
{
    // A copy: a listener of a shake may enable or disable shakers.
    const std::vector<KorCameraShake*> shakers = Shakers::Of().Items();
    for (KorCameraShake* shaker : shakers)
        shaker->Shake();
}

void KorCameraShake::OnEnable()
{
    _current = this;
    // Empty references go first, otherwise a list holding nothing but them would look filled and
    // block the fallback below.
    std::erase(cameras, nullptr);
    if (cameras.empty())
    {
        if (Platform::Camera* own = GetComponent<Platform::Camera>())
            cameras.push_back(own);
        else if (Platform::Camera* main = Platform::Camera::Main())
            cameras.push_back(main);
    }
    if (cameras.empty())
        A::Editor::Warning("Can't find the Cameras!", "[KorCameraShake]", this);
    Shakers::Of().Add(this);
}

void KorCameraShake::OnDisable()
{
    // Shakes end with the component; a camera must not stay distorted.
    _routines.clear();
    _cancel.reset();
    ResetAllCameras();
    _shaking = false;
    _cancelling = false;
    Shakers::Of().Remove(this);
    if (_current == this)
        _current = Shakers::Of().Items().empty() ? nullptr : Shakers::Of().Items().back();
}

void KorCameraShake::ResetAllCameras()
{
    for (CameraShakes& shakes : _cameraShakes)
        ResetCamera(shakes);
    // Cameras destroyed meanwhile (a level unload) leave their records behind.
    std::erase_if(_cameraShakes, [](const CameraShakes& aShakes) { return aShakes.camera == nullptr; });
}

// Finds the camera's record or adds an empty one. The reference points into a vector, so it holds
// only until a record is added or erased; look it up again instead of storing it.
KorCameraShake::CameraShakes& KorCameraShake::ShakesOf(Platform::Camera& aCamera)
{
    for (CameraShakes& shakes : _cameraShakes)
        if (shakes.camera == &aCamera)
            return shakes;
    CameraShakes& shakes = _cameraShakes.emplace_back();
    shakes.camera = &aCamera;
    return shakes;
}

int KorCameraShake::RunningShakes(const Platform::Camera* aCamera) const
{
    for (const CameraShakes& shakes : _cameraShakes)
        if (shakes.camera == aCamera)
            return shakes.running;
    return 0;
}

void KorCameraShake::Shake()
{
    Shake(shakeType, numShakes, shakeAmount, rotationAmount, distance, speed, decay, multiplyByTimeScale);
}

void KorCameraShake::Shake(std::string_view aPresetName)
{
    for (const KorCameraShakePreset* preset : presets)
    {
        if (preset != nullptr && preset->PresetName() == aPresetName)
        {
            Shake(*preset);
            return;
        }
    }
    A::Warning(A::Format("Can't find `{0}` preset!", aPresetName), "[KorCameraShake]", this);
}

// Overwrites the component's own settings, so a later plain Shake() repeats this preset. The time
// scale flag is inverted, because the preset says what to ignore and the component what to apply.
void KorCameraShake::Shake(const KorCameraShakePreset& aPreset)
{
    shakeType = aPreset.shakeType;
    numShakes = aPreset.numShakes;
    shakeAmount = aPreset.shakeAmount;
    rotationAmount = aPreset.rotationAmount;
    distance = aPreset.distance;
    speed = aPreset.speed;
    decay = aPreset.decay;
    multiplyByTimeScale = !aPreset.ignoreTimeScale;
    Shake();
}

// Starts one routine per camera with a shared seed, so the cameras shake in the same directions.
// The first step runs before this returns: with aNumShakes 0 and no cancel under way, the pre and
// post shake events are both raised inside this call and no routine is kept.
void KorCameraShake::Shake(ShakeType aShakeType, int aNumShakes, const Vector3& aShakeAmount,
                           const Vector3& aRotationAmount, float aDistance, float aSpeed, float aDecay,
                           bool aMultiplyByTimeScale)
{
    const Vector3 seed = InsideUnitSphere();
    for (Platform::Camera* camera : cameras)
    {
        if (camera == nullptr)
            continue;
        auto routine = std::make_unique<Routine>();
        routine->camera = camera;
        routine->type = aShakeType;
        routine->seed = seed;
        routine->shakesLeft = aNumShakes;
        routine->shakeAmount = aShakeAmount;
        routine->rotationAmount = aRotationAmount;
        routine->distanceArgument = aDistance;
        routine->speed = aSpeed;
        routine->decay = aDecay;
        routine->multiplyByTimeScale = aMultiplyByTimeScale;
        routine->waitForCancel = _cancelling;
        routine->startFrame = Platform::Time::FrameCount();
        if (!Step(*routine))
            _routines.push_back(std::move(routine));
    }
}

// The first full step counts the shake in and creates its state; later ones go straight to the end
// conditions and the new pose. Stop undoes the count and the state.
bool KorCameraShake::Step(Routine& aRoutine)
{
    if (aRoutine.camera == nullptr)
        return true; // its camera went away; LateUpdate ends the shaking when nothing is left
    if (!aRoutine.started)
    {
        // A shake asked for during a timed cancel waits until the cancel is over, at least a
        // frame: the cancel's end resets the cameras, which would pull the states from under it.
        if (aRoutine.waitForCancel)
        {
            if (_cancelling || aRoutine.startFrame == Platform::Time::FrameCount())
                return false;
            aRoutine.waitForCancel = false;
        }
        aRoutine.started = true;
        // A component above 0.5 gives 1, the rest give -1: a seed of (0.7, 0.2, -0.3) yields 1,
        // -1, -1.
        aRoutine.m1 = aRoutine.seed.x > 0.5f ? 1.0f : -1.0f;
        aRoutine.m2 = aRoutine.seed.y > 0.5f ? 1.0f : -1.0f;
        aRoutine.m3 = aRoutine.seed.z > 0.5f ? 1.0f : -1.0f;
        if (!_shaking)
        {
            _shaking = true;
            EventStartShaking.Raise(*this);
        }
        CameraShakes& shakes = ShakesOf(*aRoutine.camera);
        ++shakes.running;
        EventPreShake.Raise(*this);
        aRoutine.shakeDistance = aRoutine.distanceArgument;
        aRoutine.rotationStrength = 1;
        aRoutine.startTime = Platform::Time::TimeSinceStart();
        // Read once, so a time scale changed later does not alter the strength of this shake; a
        // scale of 0 gives no visible shake.
        aRoutine.scale = aRoutine.multiplyByTimeScale ? Platform::Time::TimeScale() : 1.0f;
        // Held by unique_ptr so the address in aRoutine.state stays good while the states vector
        // grows.
        auto state = std::make_unique<ShakeState>();
        aRoutine.state = state.get();
        shakes.states.push_back(std::move(state));
    }

    const bool rotates = glm::dot(aRoutine.rotationAmount, aRoutine.rotationAmount) > 0.00001f;
    const bool moves = glm::dot(aRoutine.shakeAmount, aRoutine.shakeAmount) > 0.00001f;
    // Ends when no cycles are left or the decayed rotation is negligible. The last test lets a
    // distance of 0 through, so a pure rotation shake can use it, while 0.0005 ends a shake with a
    // position amount at once.
    if (aRoutine.shakesLeft < 1 || (rotates && aRoutine.rotationStrength <= MIN_ROTATION_VALUE) ||
        (moves && aRoutine.distanceArgument <= MIN_SHAKE_VALUE &&
         std::fabs(aRoutine.distanceArgument) > 0.00001f))
    {
        Stop(aRoutine);
        return true;
    }

    // The angle within the current cycle, in radians; at speed 50 a cycle of 2π takes about 0.126
    // seconds.
    const float t =
        static_cast<float>(Platform::Time::TimeSinceStart() - aRoutine.startTime) * aRoutine.speed;
    const float reach = aRoutine.shakeDistance * aRoutine.scale;
    ShakeState& state = *aRoutine.state;
    // Sine on x and z with cosine on y traces a loop instead of a line. With amounts of 1,
    // distance 0.1 and scale 1, t = 0 gives (0, ±0.1, 0) and a quarter cycle later (±0.1, 0,
    // ±0.1).
    state._shakePosition = Vector3(aRoutine.m1 * std::sin(t) * aRoutine.shakeAmount.x * reach,
                                   aRoutine.m2 * std::cos(t) * aRoutine.shakeAmount.y * reach,
                                   aRoutine.m3 * std::sin(t) * aRoutine.shakeAmount.z * reach);
    const Vector3 angles = Vector3(aRoutine.m1 * std::cos(t) * aRoutine.rotationAmount.x,
                                   aRoutine.m2 * std::sin(t) * aRoutine.rotationAmount.y,
                                   aRoutine.m3 * std::cos(t) * aRoutine.rotationAmount.z) *
                           aRoutine.rotationStrength * aRoutine.scale;
    state._shakeRotation = Platform::Math::Euler(angles);

    // Every running shake of this camera together: the mean offset and the aligned sum of rotations.
    CameraShakes& shakes = ShakesOf(*aRoutine.camera);
    Vector3 sum(0);
    Quaternion rotationSum(0, 0, 0, 0);
    for (const std::unique_ptr<ShakeState>& running : shakes.states)
    {
        sum += running->_shakePosition;
        const Quaternion& q = running->_shakeRotation;
        // q and -q are the same rotation; flipping the one that points away keeps the two from
        // cancelling out in the sum.
        rotationSum = glm::dot(rotationSum, q) < 0 ? rotationSum - q : rotationSum + q;
    }
    // Two shakes at x 0.1 and 0.3 give -0.2. The routine's own state is in the list, so the
    // divisor is at least 1.
    const Vector3 offset = -sum / static_cast<float>(shakes.states.size());
    Quaternion rotation = glm::length(rotationSum) <= 0.0001f ? shakes.states.front()->_shakeRotation
                                                              : glm::normalize(rotationSum);
    rotation = glm::normalize(rotation);
    EventShakeOffset.Raise(offset, rotation);
    Apply(shakes, aRoutine.type, offset, rotation);

    // Tested after the pose is applied. A finished cycle restarts the clock and scales both
    // strengths by 1 - decay: distance 0.1 with decay 0.2 goes to 0.08, then 0.064. When
    // shakesLeft reaches 0, the next step ends the routine.
    if (t > TwoPi)
    {
        aRoutine.startTime = Platform::Time::TimeSinceStart();
        const float keep = 1.0f - Platform::Math::Clamp01(aRoutine.decay);
        aRoutine.shakeDistance *= keep;
        aRoutine.rotationStrength *= keep;
        --aRoutine.shakesLeft;
    }
    return false;
}

void KorCameraShake::Apply(CameraShakes& aShakes, ShakeType aType, const Vector3& aOffset,
                           const Quaternion& aRotation)
{
    aShakes.offset = aOffset;
    aShakes.rotation = aRotation;
    aShakes.lastType = aType;
    Platform::Transform& transform = aShakes.camera->GetTransform();
    if (aType == ShakeType::CameraMatrix)
    {
        // Our view space looks along +z like the world, so no axis flip goes into the shake matrix.
        const Platform::Matrix4 shake =
            glm::translate(Platform::Matrix4(1), aOffset) * glm::mat4_cast(aRotation);
        aShakes.camera->SetWorldToCameraMatrix(shake * transform.WorldToLocal());
    }
    else
    {
        transform.SetLocalPositionAndRotation(aOffset, aRotation);
        aShakes.moved = true;
    }
}

// Only a transform that Apply moved is set to zero, so a camera shaken by matrix alone keeps the
// pose that other code gave it. The states die here, so no started routine of this camera may be
// stepped afterwards.
void KorCameraShake::ResetCamera(CameraShakes& aShakes)
{
    if (aShakes.camera == nullptr)
        return;
    aShakes.camera->ResetWorldToCameraMatrix();
    // A shaken transform goes back to the rig's rest pose, which the offsets are relative to.
    if (aShakes.moved)
        aShakes.camera->GetTransform().SetLocalPositionAndRotation(Vector3(0), Quaternion(1, 0, 0, 0));
    aShakes.moved = false;
    aShakes.states.clear();
    aShakes.running = 0;
}

// The count drops before EventPostShake, so a listener that asks RunningShakes no longer sees this
// shake. If others still run, only this state leaves the mean.
void KorCameraShake::Stop(Routine& aRoutine)
{
    CameraShakes& shakes = ShakesOf(*aRoutine.camera);
    --shakes.running;
    EventPostShake.Raise(*this);
    if (shakes.running <= 0)
    {
        _shaking = false;
        ResetCamera(shakes);
        EventEndShaking.Raise(*this);
    }
    else
        std::erase_if(shakes.states, [&](const std::unique_ptr<ShakeState>& aState)
                      { return aState.get() == aRoutine.state; });
}

// Routines are dropped before the cameras are reset, because the reset frees the states they point
// to. Raises no end event, and does nothing while a timed cancel is easing.
void KorCameraShake::CancelShake()
{
    if (!_shaking || _cancelling)
        return;
    _shaking = false;
    _routines.clear();
    ResetAllCameras();
}

// Only sets the easing up; LateUpdate carries it out. _shaking stays true until that is done, and
// a zero or negative aTime puts the cameras at rest in the first LateUpdate that handles it.
void KorCameraShake::CancelShake(float aTime)
{
    if (!_shaking || _cancelling)
        return;
    _routines.clear();
    _cancelling = true;
    _cancel = std::make_unique<CancelRoutine>();
    _cancel->duration = std::max(aTime, 0.0f);
    // The stopped shakes leave no states or counts behind; the cancel eases from the last pose.
    for (CameraShakes& shakes : _cameraShakes)
    {
        if (!shakes.states.empty() && shakes.camera != nullptr)
            _cancel->from.push_back({shakes.camera, shakes.lastType, shakes.offset, shakes.rotation});
        shakes.states.clear();
        shakes.running = 0;
    }
}

void KorCameraShake::LateUpdate()
{
    const long frame = Platform::Time::FrameCount();
    // Indexed: a step may start or end shakes through the events.
    for (std::size_t i = 0; i < _routines.size();)
    {
        Routine& routine = *_routines[i];
        if (routine.startFrame == frame)
        {
            ++i; // stepped by its Shake call this frame already
            continue;
        }
        if (Step(routine))
            _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }

    if (_cancel != nullptr)
    {
        _cancel->elapsed += Platform::Time::DeltaTime();
        // Falls from 1 to 0: with a duration of 0.5, 0.1 seconds in leaves 0.8 of the offset and
        // rotation.
        const float left = _cancel->duration > 0
                               ? 1.0f - Platform::Math::Clamp01(_cancel->elapsed / _cancel->duration)
                               : 0.0f;
        if (left <= 0)
        {
            // The flags are settled before the event, so a listener may start a new shake that
            // runs at once instead of waiting for the cancel.
            _cancel.reset();
            ResetAllCameras();
            _cancelling = false;
            _shaking = false;
            EventEndShaking.Raise(*this);
        }
        else
            for (const CancelRoutine::From& from : _cancel->from)
                if (from.camera != nullptr)
                    Apply(ShakesOf(*from.camera), from.type, from.offset * left,
                          glm::slerp(Quaternion(1, 0, 0, 0), from.rotation, left));
    }
    else if (_shaking && _routines.empty())
    {
        // Every shaken camera was destroyed under its routines.
        _shaking = false;
        // Step ended these routines without Stop, so their counts and records are cleared here.
        ResetAllCameras();
        EventEndShaking.Raise(*this);
    }
}
} // namespace Verdalune
