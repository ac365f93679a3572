/*
 * Runs a bootstrapper and checks that the static KorInject calls then work through its container.
 * Bootstrap calls Configure, where the registrations are made, and installs the container;
 * destroying the bootstrapper removes it again. The installed injector is global state, so the
 * tests that depend on its absence first assert that it is null.
 */
#include "framework/inject/KorInject.h"
#include "framework/inject/KorAbstractBootstrapper.h"
#include "framework/inject/KorInjectException.h"

#include <gtest/gtest.h>

#include <string>

using Korvane::IInjectContainer;
using Korvane::KorInject;
using Korvane::KorInjectException;
using Korvane::KorInjectTable;

namespace BootFixture
{
struct LevelManager
{
    int level = 1;
};

// Receives its dependency through a setter, so the static calls are tested with a property rather
// than a field.
struct Controller
{
    LevelManager* levelManager = nullptr;
    void SetLevelManager(LevelManager* aLevelManager) { levelManager = aLevelManager; }
    static void DeclareInjections(KorInjectTable<Controller>& aTable)
    {
        aTable.Property(&Controller::SetLevelManager);
    }
};

class TestBootstrapper : public Korvane::KorAbstractBootstrapper
{
public:
    LevelManager levelManager;
    int configured = 0;

    void Configure(IInjectContainer& aContainer) override
    {
        ++configured;
        // The container gets only the address. The manager is a member of the bootstrapper and
        // lives exactly as long as it does.
        aContainer.RegisterSingleton(&levelManager);
    }
};
} // namespace BootFixture

using namespace BootFixture;

TEST(KorInject, BootstrapperInstallsItsContainerUntilItGoes)
{
    ASSERT_EQ(KorInject::Injector(), nullptr);
    {
        TestBootstrapper bootstrapper;
        bootstrapper.Bootstrap();
        EXPECT_EQ(bootstrapper.configured, 1);
        EXPECT_EQ(KorInject::Injector(), bootstrapper.Container());
        EXPECT_EQ(KorInject::Container(), bootstrapper.Container());

        Controller controller;
        EXPECT_EQ(KorInject::Inject(&controller), &controller);
        EXPECT_EQ(controller.levelManager, &bootstrapper.levelManager);
        // A fresh object is used because the pointer already set in controller would hide an
        // InjectMono that did nothing.
        Controller component;
        KorInject::InjectMono(&component);
        EXPECT_EQ(component.levelManager, &bootstrapper.levelManager);

        std::unique_ptr<Controller> made = KorInject::Setup<Controller>();
        EXPECT_EQ(made->levelManager, &bootstrapper.levelManager);
        // The type is known only by its id here, so the result is type-erased. The cast back is
        // valid because the object made is a Controller.
        Korvane::KorObjectPtr erased = KorInject::Setup(Korvane::KorTypeOf<Controller>());
        EXPECT_EQ(static_cast<Controller*>(erased.get())->levelManager, &bootstrapper.levelManager);
    }
    EXPECT_EQ(KorInject::Injector(), nullptr);
}

TEST(KorInject, WithoutAnInjectorCallsFailWithAReason)
{
    ASSERT_EQ(KorInject::Injector(), nullptr);
    Controller controller;
    try
    {
        KorInject::Inject(&controller);
        FAIL() << "injected without an injector";
    }
    catch (const KorInjectException& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "KorInject: no injector is installed; the bootstrapper has not run.");
    }
    // Setup also needs an injector, so it throws instead of returning an object with empty
    // members.
    EXPECT_THROW(KorInject::Setup<Controller>(), KorInjectException);
}

TEST(KorInject, ConfigureErrorsReachTheCaller)
{
    struct Twice : Korvane::KorAbstractBootstrapper
    {
        LevelManager levelManager;
        void Configure(IInjectContainer& aContainer) override
        {
            aContainer.RegisterSingleton(&levelManager);
            // The repeated registration throws inside Configure, and Bootstrap must let the
            // exception through.
            aContainer.RegisterSingleton(&levelManager);
        }
    };
    Twice bootstrapper;
    EXPECT_THROW(bootstrapper.Bootstrap(), KorInjectException);
}
