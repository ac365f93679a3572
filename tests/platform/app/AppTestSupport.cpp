/*
 * Defines HookRecorder's type once for the tests sharing the header.
 */
#include "AppTestSupport.h"

PLATFORM_DEFINE_TYPE(AppTest::HookRecorder, "AppTest.HookRecorder")
