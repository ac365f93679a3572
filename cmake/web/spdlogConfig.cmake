# The browser build defines this target in cmake/Web.cmake.
set(spdlog_FOUND TRUE)
