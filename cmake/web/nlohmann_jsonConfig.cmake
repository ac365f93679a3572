# The browser build defines this target in cmake/Web.cmake.
set(nlohmann_json_FOUND TRUE)
