# The browser build defines SQLite::SQLite3 in cmake/Web.cmake.
set(SQLite3_FOUND TRUE)
