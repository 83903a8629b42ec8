// A program that loads a plug-in and runs it: plugin_host PLUGIN. Loads it with dlopen, calls its entry point
// hierarchy_plugin_show, unloads it again and ends with the entry point's result.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plugin_host PLUGIN\n");
    return 2;
  }
  void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (plugin == nullptr) {
    std::fprintf(stderr, "plugin_host: %s\n", dlerror());
    return 1;
  }
  auto* show = reinterpret_cast<int (*)()>(dlsym(plugin, "hierarchy_plugin_show"));
  if (show == nullptr) {
    std::fprintf(stderr, "plugin_host: %s\n", dlerror());
    return 1;
  }
  const int result = show();
  if (dlclose(plugin) != 0) {
    std::fprintf(stderr, "plugin_host: unloading: %s\n", dlerror());
    return 1;
  }
  return result;
}
