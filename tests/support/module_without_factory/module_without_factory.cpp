// A loadable module without the factories the program looks for: what the audio or chart module of a
// build with another interface layout (or any other library in its place) looks like to the program.
extern "C" __attribute__((visibility("default"))) void* morva_create_audio_service_0() { return nullptr; }
extern "C" __attribute__((visibility("default"))) void* morva_create_chart_content_0(void*) { return nullptr; }
