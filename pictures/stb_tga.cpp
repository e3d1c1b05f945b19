// stb_image's implementation for TGA files alone. It is someone else's code: compiled without
// our warnings, and with the side limit of our other decoders (see imageread.h).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_THREAD_LOCALS
#define STBI_MAX_DIMENSIONS 20000
#include <stb_image.h>
