# Read by ctest before the tests of a sanitizer build: leaks are not counted
# there (the font and sound libraries keep caches for the life of the
# process), unless the caller says otherwise or a test asks for them itself
# (GameWalk counts them).
if(NOT DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
endif()
