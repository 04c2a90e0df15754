// The browser build compiles the image decoder and resampler itself; the desktop links
// Debian's libstb, which holds them already.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_resize.h>
