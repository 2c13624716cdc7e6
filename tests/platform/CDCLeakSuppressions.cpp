// Font tests start the font engine, whose fontconfig caches live until the
// process ends. The suppression file handed over through the test
// environment covers them; this built-in list keeps the tests clean when the
// binary runs without that environment.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VRD_HAS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VRD_HAS_ASAN 1
#endif

#ifdef VRD_HAS_ASAN
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\n";
}
#endif
