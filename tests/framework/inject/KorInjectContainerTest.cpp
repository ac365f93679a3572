/*
 * Registers small fixture types in a container, resolves or injects them, and compares the
 * resulting pointers, instance counts and exact error texts. A fixture lists its injected members
 * in a static DeclareInjections, and the container fills those members from its registrations when
 * the object is injected or created. Tests build their own containers, but the counters in Counted
 * and the list in Ordered are static, so tests that read them reset them first. Objects registered
 * by address belong to the test and have to live as long as the container may hand them out.
 */
#include "framework/inject/KorInjectContainer.h"
#include "framework/inject/KorInjectException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Korvane::KorInjectContainer;
using Korvane::KorInjectException;
using Korvane::KorInjectTable;
using Korvane::KorTypeOf;

namespace InjectFixture
{
struct Clock
{
    int ticks = 0;
};
struct Timer
{
};

// Id is pure virtual, so the container cannot construct this type by itself.
// TypesThatCannotBeCreatedAreNamed depends on that.
class ICamera
{
public:
    virtual ~ICamera() = default;
    virtual int Id() const = 0;
};

// A second base first, so that the ICamera part sits at an offset inside the object.
struct Padding
{
    virtual ~Padding() = default;
    long pad[3] = {1, 2, 3};
};

// With ICamera as the second base, a Camera pointer and its ICamera pointer hold different
// addresses. A container that passes the object through void* without adjusting it would call Id
// through the wrong part.
class Camera : public Padding, public ICamera
{
public:
    int Id() const override { return 7; }
};

// Counts live instances, to see who creates and who frees.
struct Counted
{
    static inline int alive = 0;
    static inline int created = 0;
    Counted()
    {
        ++alive;
        ++created;
    }
    ~Counted() { --alive; }
    // An implicit copy would not raise alive, yet its destructor would lower it, so copying is
    // ruled out here and in the types derived from this one.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

struct UsesClock
{
    Clock* clock = nullptr;
    static void DeclareInjections(KorInjectTable<UsesClock>& aTable) { aTable.Field(&UsesClock::clock); }
};

struct Plain
{
    int value = 3;
};

// Records the order in which members are set.
struct Ordered
{
    // Static, so entries survive from one object to the next. Clear it before injecting.
    static inline std::vector<std::string> order;
    Clock* first = nullptr;
    Timer* second = nullptr;
    void SetCamera(ICamera* aCamera)
    {
        camera = aCamera;
        // Both pointers are set only if the two fields were filled before this setter ran, so the
        // recorded text tells whether the order held.
        order.push_back(first != nullptr && second != nullptr ? "property after fields"
                                                              : "property too early");
    }
    void SetClock(Clock* aClock)
    {
        propertyClock = aClock;
        order.push_back("second property");
    }
    ICamera* camera = nullptr;
    Clock* propertyClock = nullptr;

    // Properties and fields are deliberately mixed. The calls read SetCamera, first, SetClock,
    // second, while injection has to run first, second, SetCamera, SetClock.
    static void DeclareInjections(KorInjectTable<Ordered>& aTable)
    {
        aTable.Property(&Ordered::SetCamera)
            .Field(&Ordered::first)
            .Property(&Ordered::SetClock)
            .Field(&Ordered::second, "keyed");
    }
};

struct Keyed
{
    Clock* clock = nullptr;
    static void DeclareInjections(KorInjectTable<Keyed>& aTable) { aTable.Field(&Keyed::clock, "fast"); }
};

struct BaseView
{
    Clock* clock = nullptr;
    static void DeclareInjections(KorInjectTable<BaseView>& aTable) { aTable.Field(&BaseView::clock); }
};
// The virtual destructor and the int make this base non-empty, so a BaseView that follows it does
// not start at the address of the whole object.
struct Padded
{
    virtual ~Padded() = default;
    int pad = 0;
};
// No table of its own: inherits BaseView's, through an offset base.
struct InheritingView : Padded, BaseView
{
};
struct ExtendingView : Padded, BaseView
{
    ICamera* camera = nullptr;
    static void DeclareInjections(KorInjectTable<ExtendingView>& aTable)
    {
        // This type's own DeclareInjections hides the one in BaseView, so the base has to be named
        // here. Without Base<BaseView>() the inherited clock would stay null.
        aTable.Base<BaseView>().Field(&ExtendingView::camera);
    }
};

struct Lazy : Counted
{
    Clock* clock = nullptr;
    static void DeclareInjections(KorInjectTable<Lazy>& aTable) { aTable.Field(&Lazy::clock); }
};

struct Transient : Counted
{
};

struct UsesTransient
{
    // A shared_ptr member can own a transient instance. A plain pointer to a type registered this
    // way is refused on resolution.
    std::shared_ptr<Transient> transient;
    static void DeclareInjections(KorInjectTable<UsesTransient>& aTable)
    {
        aTable.Field(&UsesTransient::transient);
    }
};

// The type of the middle member is left unregistered by the test, so the members on either side
// show what was done before the failure and what was not.
struct StopsEarly
{
    Clock* clock = nullptr;
    Plain* missing = nullptr;
    Clock* after = nullptr;
    static void DeclareInjections(KorInjectTable<StopsEarly>& aTable)
    {
        aTable.Field(&StopsEarly::clock).Field(&StopsEarly::missing).Field(&StopsEarly::after);
    }
};

struct CycleB;
// CycleA and CycleB each need the other, so creating either one leads back to itself.
struct CycleA
{
    CycleB* b = nullptr;
    static void DeclareInjections(KorInjectTable<CycleA>& aTable) { aTable.Field(&CycleA::b); }
};
struct CycleB
{
    CycleA* a = nullptr;
    static void DeclareInjections(KorInjectTable<CycleB>& aTable) { aTable.Field(&CycleB::a); }
};

struct NoDefault
{
    // Declaring this constructor suppresses the implicit default one, which leaves the container
    // no way to create the type.
    explicit NoDefault(int aValue) : value(aValue) {}
    int value;
};
} // namespace InjectFixture

using namespace InjectFixture;

namespace
{
// Runs the call and returns the text of a KorInjectException, or "no error" if nothing was thrown.
// Other exception types pass through and fail the test.
std::string MessageOf(const std::function<void()>& aCall)
{
    try
    {
        aCall();
    }
    catch (const KorInjectException& e)
    {
        return e.what();
    }
    return "no error";
}
} // namespace

TEST(KorInjectContainer, InstanceSingletonIsResolvedAndInjected)
{
    KorInjectContainer container;
    Clock clock;
    container.RegisterSingleton(&clock);
    EXPECT_EQ(container.Resolve<Clock>(), &clock);

    UsesClock user;
    // Inject hands back the pointer it was given, so a call can be used inside an expression.
    EXPECT_EQ(container.Inject(&user), &user);
    EXPECT_EQ(user.clock, &clock);
}

TEST(KorInjectContainer, InterfaceResolvesToTheInterfacePartOfTheImplementation)
{
    KorInjectContainer container;
    container.RegisterSingleton<ICamera, Camera>();
    ICamera* camera = container.Resolve<ICamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Id(), 7);
    // Lookup by type id yields a void*. It has to hold the address of the ICamera part, not of the
    // Camera object, because a caller can only cast it back to ICamera*.
    EXPECT_EQ(container.Resolve(KorTypeOf<ICamera>()), static_cast<void*>(camera));
}

TEST(KorInjectContainer, LazySingletonIsCreatedAndInjectedOnceAndOwned)
{
    Counted::alive = 0;
    Counted::created = 0;
    // Declared outside the inner scope so that it outlives the container and the Lazy that points
    // to it.
    Clock clock;
    {
        KorInjectContainer container;
        container.RegisterSingleton(&clock);
        container.RegisterSingleton<Lazy>();
        // Registration alone constructs nothing; the first Resolve does.
        EXPECT_EQ(Counted::created, 0);
        Lazy* first = container.Resolve<Lazy>();
        Lazy* second = container.Resolve<Lazy>();
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->clock, &clock);
        EXPECT_EQ(Counted::created, 1);
    }
    // Destroying the container has destroyed the singleton it created. Instances registered by
    // address are not freed this way.
    EXPECT_EQ(Counted::alive, 0);
}

TEST(KorInjectContainer, TransientGivesANewInstancePerResolutionOwnedByWhoAsked)
{
    Counted::alive = 0;
    KorInjectContainer container;
    container.Register<Transient>();
    {
        std::shared_ptr<Transient> first = container.ResolveShared<Transient>();
        std::shared_ptr<Transient> second = container.ResolveShared<Transient>();
        EXPECT_NE(first, second);
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0) << "the container kept what it handed out";
    // Each returned pointer is dropped at once, so its instance dies within the same iteration. A
    // container that kept a reference would end with 100 alive.
    for (int i = 0; i < 100; ++i)
        container.ResolveShared<Transient>();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(container.OwnedCount(), 0u);

    // A plain pointer would have no owner.
    EXPECT_EQ(
        MessageOf([&] { container.Resolve<Transient>(); }),
        "The type `InjectFixture::Transient` is made anew for each resolution, and a plain pointer would "
        "leave it without an owner: take it with ResolveShared or into a std::shared_ptr member.");
    // The member's shared_ptr is the sole owner after injection, so alive goes from 0 to 1 and the
    // reset brings it back to 0.
    UsesTransient user;
    container.Inject(&user);
    ASSERT_NE(user.transient, nullptr);
    EXPECT_EQ(Counted::alive, 1);
    user.transient.reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(KorInjectContainer, SharedResolutionOfASingletonOwnsNothing)
{
    Clock clock;
    KorInjectContainer container;
    container.RegisterSingleton(&clock);
    container.RegisterSingleton<ICamera, Camera>();
    std::shared_ptr<Clock> shared = container.ResolveShared<Clock>();
    EXPECT_EQ(shared.get(), &clock);
    // A count of 0 next to a non-null pointer means the shared_ptr has no control block. Copies of
    // it do not prolong the singleton's life, so it must not be used after the singleton is gone.
    EXPECT_EQ(shared.use_count(), 0);
    EXPECT_EQ(container.ResolveShared<ICamera>().get(), container.Resolve<ICamera>());
}

TEST(KorInjectContainer, KeysAreSeparate)
{
    KorInjectContainer container;
    container.Register<ICamera, Camera>("main");
    // ICamera is known here, but only under "main", so the error names the missing key. A type
    // with no registration at all gets the other message, checked in UnregisteredTypeIsNamed.
    EXPECT_EQ(MessageOf([&] { container.Resolve<ICamera>(); }),
              "There is no implementation registered with the key `` for the type `InjectFixture::ICamera`.");
    EXPECT_NE(container.ResolveShared<ICamera>("main"), nullptr);

    Clock clock;
    container.RegisterSingleton(&clock);
    // A keyed lookup does not fall back to the registration made without a key.
    EXPECT_EQ(
        MessageOf([&] { container.Resolve<Clock>("fast"); }),
        "There is no implementation registered with the key `fast` for the type `InjectFixture::Clock`.");
    Keyed keyed;
    EXPECT_EQ(
        MessageOf([&] { container.Inject(&keyed); }),
        "There is no implementation registered with the key `fast` for the type `InjectFixture::Clock`.");
}

TEST(KorInjectContainer, UnregisteredTypeIsNamed)
{
    KorInjectContainer container;
    EXPECT_EQ(MessageOf([&] { container.Resolve<Clock>(); }),
              "The type `InjectFixture::Clock` is not registered.");
}

TEST(KorInjectContainer, DuplicateRegistrationFailsAndWrapsTheCause)
{
    KorInjectContainer container;
    Clock clock;
    container.RegisterSingleton(&clock);
    try
    {
        // The outer message is the same for every registration failure tested here. The specific
        // reason is found in Cause().
        container.RegisterSingleton(&clock);
        FAIL() << "a duplicate registration was accepted";
    }
    catch (const KorInjectException& e)
    {
        EXPECT_STREQ(e.what(), "Register type is failed!");
        EXPECT_EQ(e.Cause(), "The key `` is already registered for the type `InjectFixture::Clock`.");
    }

    // Same implementation under a new lookup type: the key is taken, then the record is refused.
    try
    {
        // This registration succeeds and records Camera as an implementation. The next line uses a
        // new lookup type, so its key is free and only the repeated Camera is refused.
        container.Register<Padding, Camera>();
        container.Register<ICamera, Camera>("second");
        FAIL() << "an implementation was registered twice";
    }
    catch (const KorInjectException& e)
    {
        EXPECT_STREQ(e.what(), "Register type is failed!");
        EXPECT_EQ(e.Cause(), "The implementation `InjectFixture::Camera` is already registered.");
    }
    // Nothing is rolled back: the key stays and resolves to the earlier record of Camera.
    std::shared_ptr<ICamera> camera = container.ResolveShared<ICamera>("second");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Id(), 7);
}

TEST(KorInjectContainer, InjectingRegistersTheTypeUnderItself)
{
    KorInjectContainer container;
    Plain plain;
    plain.value = 9;
    // Plain was not registered before this call. Injecting an object registers its type as a
    // transient, not the object itself.
    container.Inject(&plain);
    EXPECT_EQ(plain.value, 9);
    std::shared_ptr<Plain> resolved = container.ResolveShared<Plain>();
    ASSERT_NE(resolved, nullptr);
    // The resolved object is a new one: it has the default value 3, not the 9 set on plain.
    EXPECT_NE(resolved.get(), &plain);
    EXPECT_EQ(resolved->value, 3);
    // The key is already taken by the registration that Inject made, so a type that needs its own
    // registration has to be registered before an object of it is injected.
    EXPECT_EQ(MessageOf([&] { container.RegisterSingleton(&plain); }), "Register type is failed!");
}

TEST(KorInjectContainer, FieldsBeforePropertiesEachInDeclarationOrder)
{
    KorInjectContainer container;
    Clock plainClock;
    Timer keyedTimer;
    container.RegisterSingleton(&plainClock);
    // Registered only under "keyed", so Ordered::second can be filled only if the key in its
    // declaration is used.
    container.RegisterSingleton(&keyedTimer, "keyed");
    container.RegisterSingleton<ICamera, Camera>();
    Ordered::order.clear();
    Ordered ordered;
    container.Inject(&ordered);
    EXPECT_EQ(ordered.first, &plainClock);
    EXPECT_EQ(ordered.second, &keyedTimer);
    EXPECT_EQ(ordered.propertyClock, &plainClock);
    EXPECT_NE(ordered.camera, nullptr);
    // Only the setters write to the list, so two entries also show that each setter ran once.
    EXPECT_EQ(Ordered::order, (std::vector<std::string>{"property after fields", "second property"}));
}

TEST(KorInjectContainer, InheritedMembersAreInjectedThroughTheBase)
{
    KorInjectContainer container;
    Clock clock;
    container.RegisterSingleton(&clock);
    container.RegisterSingleton<ICamera, Camera>();

    InheritingView inheriting;
    // The table is written for BaseView, so the object's address has to be moved to its BaseView
    // part first. Without that step the clock would be written into the Padded part, which the
    // check on pad is there to notice.
    container.Inject(&inheriting);
    EXPECT_EQ(inheriting.clock, &clock);
    EXPECT_EQ(inheriting.pad, 0);

    ExtendingView extending;
    container.Inject(&extending);
    EXPECT_EQ(extending.clock, &clock);
    EXPECT_NE(extending.camera, nullptr);
}

TEST(KorInjectContainer, NullInstanceIsAcceptedAndGivesNull)
{
    KorInjectContainer container;
    // The type is spelled out because it cannot be deduced from nullptr.
    container.RegisterSingleton<Clock>(nullptr);
    Clock previous;
    UsesClock user;
    // Starting from a non-null pointer shows that injection really writes the null rather than
    // skipping the member.
    user.clock = &previous;
    container.Inject(&user);
    EXPECT_EQ(user.clock, nullptr);
    EXPECT_EQ(container.Resolve<Clock>(), nullptr);
}

TEST(KorInjectContainer, InjectionStopsAtTheFirstFailingMember)
{
    KorInjectContainer container;
    Clock clock;
    container.RegisterSingleton(&clock);
    StopsEarly object;
    EXPECT_EQ(MessageOf([&] { container.Inject(&object); }),
              "The type `InjectFixture::Plain` is not registered.");
    // Members set before the failure keep their values, so after an exception the object is partly
    // injected.
    EXPECT_EQ(object.clock, &clock);
    EXPECT_EQ(object.after, nullptr);
}

TEST(KorInjectContainer, DependencyCycleIsAnErrorNotAStackOverflow)
{
    KorInjectContainer container;
    container.RegisterSingleton<CycleA>();
    container.RegisterSingleton<CycleB>();
    // Creating CycleA asks for CycleB, which asks for CycleA while that is still being created.
    // The message lists this path with the repeated type at both ends.
    EXPECT_EQ(MessageOf([&] { container.Resolve<CycleA>(); }),
              "Cyclic dependency while creating `InjectFixture::CycleA`: InjectFixture::CycleA -> "
              "InjectFixture::CycleB -> InjectFixture::CycleA.");
    // The failed creation leaves no half-made singleton behind: the next try fails the same way.
    EXPECT_NE(MessageOf([&] { container.Resolve<CycleB>(); }), "no error");
}

TEST(KorInjectContainer, TypesThatCannotBeCreatedAreNamed)
{
    KorInjectContainer container;
    // Registering a type that cannot be constructed is accepted; the error comes when an instance
    // is requested.
    container.Register<ICamera>();
    container.Register<NoDefault>();
    EXPECT_EQ(MessageOf([&] { container.ResolveShared<ICamera>(); }),
              "The type `InjectFixture::ICamera` cannot be created: it is abstract or has no parameterless "
              "constructor.");
    EXPECT_EQ(MessageOf([&] { container.ResolveShared<NoDefault>(); }),
              "The type `InjectFixture::NoDefault` cannot be created: it is abstract or has no parameterless "
              "constructor.");
    NoDefault given(4);
    // A second container is needed because NoDefault is already registered in the first. An
    // existing instance requires no construction, so the missing constructor does not matter here.
    KorInjectContainer other;
    other.RegisterSingleton(&given);
    EXPECT_EQ(other.Resolve<NoDefault>()->value, 4);
}
