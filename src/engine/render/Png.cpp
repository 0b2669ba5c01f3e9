/*
 * Converts between PNG files and RGBA images held in memory, one libpng struct per call. libpng
 * reports errors by calling OnPngError, which jumps back to the setjmp point of the running Write
 * or Read; that branch frees the structs and returns false. The file handle closes itself on every
 * return.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng requires that an error handler does not return, hence the jump. The message is logged
// here, so the setjmp branches add none.
void OnPngError(png_structp png, png_const_charp message) {
  Log::Error(std::string("Png: ") + message);
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}
}  // namespace

bool Png::Write(const std::string& path, const Image& image, bool keepAlpha) {
  // The pixel buffer must hold four bytes per pixel even when the alpha is dropped, because the
  // rows below are read with that stride.
  if (image.Empty() || image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("Png: nothing to write to " + path);
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    Log::Error("Png: cannot open " + path + " for writing");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    Log::Error("Png: out of memory");
    return false;
  }
  const int channels = keepAlpha ? 4 : 3;
  // Allocated before setjmp, so it is still freed normally when libpng jumps back.
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * static_cast<size_t>(channels));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               keepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4];
    // Source pixels are 4 bytes apart and output pixels 3 or 4. Without alpha, pixel 2 goes from
    // source bytes 8..10 to row bytes 6..8.
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < channels; ++c) row[static_cast<size_t>(x * channels + c)] = src[x * 4 + c];
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // stdio buffers the data, so a full disk may show up only when the rest is flushed.
  if (std::fflush(file.get()) != 0) {
    Log::Error("Png: cannot write " + path);
    return false;
  }
  return true;
}

bool Png::Read(const std::string& path, Image& out) {
  // Cleared first and filled only after a complete read, so a failure leaves an empty image.
  out = Image{};
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    Log::Error("Png: cannot open " + path);
    return false;
  }
  uint8_t header[8] = {};
  if (std::fread(header, 1, 8, file.get()) != 8 || png_sig_cmp(header, 0, 8) != 0) {
    Log::Error("Png: not a PNG file: " + path);
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  Image image;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  // The signature check has already consumed these eight bytes, so libpng must not look for them
  // again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  // Together these steps bring every colour type to 8-bit RGBA: palettes and low bit depths are
  // expanded, 16-bit channels cut to 8, grey spread to RGB, and opaque alpha added where there is
  // none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Applies the conversions to info, and has to run before any row is read.
  png_read_update_info(png, info);
  image.Resize(static_cast<int>(png_get_image_width(png, info)), static_cast<int>(png_get_image_height(png, info)));
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) rows[static_cast<size_t>(y)] = &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out = std::move(image);
  return true;
}

}  // namespace engine
