# The browser build defines this target in cmake/Web.cmake.
set(CLI11_FOUND TRUE)
