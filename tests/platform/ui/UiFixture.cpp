/*
 * Defines Recorder's type in one source file, outside the shared header.
 */
#include "UiFixture.h"

PLATFORM_DEFINE_TYPE(UiTest::Recorder, "UiTest.Recorder")
