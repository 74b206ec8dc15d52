/*
 * Judges a picture by its header first and decodes it second. Check is the gate that Decode and
 * DecodePhoto both go through, and DecodeOrLog wraps Decode to log the refusal. DecodePhoto leaves
 * that path only when the header is readable but over the limits: it then lets libjpeg shrink a
 * JPG while decoding and copies the rows into a texture. Failures travel as a null texture plus a
 * reason in words.
 */
#include "engine/resources/outside_picture.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "engine/log.h"
#include "engine/resources/texture2d.h"

namespace engine {

namespace {

// `mgr` must stay the first member: libjpeg hands back only a pointer to it, and OnJpegError casts
// that pointer to the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, e->text);
  // libjpeg does not expect error_exit to return, so control jumps to the setjmp in
  // DecodeJpegScaled, with the message already stored in `text`.
  std::longjmp(e->jump, 1);
}

// Replaces libjpeg's default, which prints messages to stderr.
void NoJpegMessage(j_common_ptr) {}

// The 64-bit parameters keep the product from overflowing. 4096 x 4096 is exactly kMaxPixels and
// passes.
bool Fits(int64_t w, int64_t h) {
  return w >= 1 && h >= 1 && w <= OutsidePicture::kMaxSide && h <= OutsidePicture::kMaxSide &&
         w * h <= OutsidePicture::kMaxPixels;
}

// RGB rows of a JPG decoded at 1/denominator of its size, top row first; empty with `error`
// set when it does not decode.
std::vector<uint8_t> DecodeJpegScaled(std::span<const uint8_t> bytes, unsigned denominator, int& width, int& height,
                                      std::string& error) {
  jpeg_decompress_struct info{};
  JpegError err{};
  // Fills in every default handler, so the two overrides have to come after it.
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = &OnJpegError;
  err.mgr.output_message = &NoJpegMessage;
  // Everything that must be freed on a jump is owned outside this frame's C++ objects.
  std::vector<uint8_t>* rows = new std::vector<uint8_t>();
  // The first pass yields 0 and goes on; a libjpeg error comes back here with 1. `rows` is not
  // reassigned after this point, so its value is still good for the delete.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    delete rows;
    error = err.text;
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Output settings belong between jpeg_read_header, which fills in defaults, and
  // jpeg_start_decompress, which works out the output size from them.
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = denominator;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  // Checks the size libjpeg really chose before the row buffer is allocated. The copy loops rely
  // on three bytes per pixel.
  if (!Fits(width, height) || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    delete rows;
    error = "the scaled picture does not fit";
    return {};
  }
  rows->resize(static_cast<size_t>(width) * height * 3);
  // jpeg_read_scanlines advances output_scanline, which also picks the place of the next row.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rows->data() + static_cast<size_t>(info.output_scanline) * width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::vector<uint8_t> out = std::move(*rows);
  delete rows;
  return out;
}

bool IsJpeg(std::span<const uint8_t> bytes) { return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8; }

}  // namespace

std::string OutsidePicture::Check(std::span<const uint8_t> bytes, int* width, int* height) {
  int w = 0, h = 0;
  if (!Texture2D::ReadImageSize(bytes, w, h)) return kNotAPicture;
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
    return "its header claims " + std::to_string(w) + " x " + std::to_string(h) + ", outside 1.." +
           std::to_string(kMaxSide) + " a side";
  // The cast comes before the multiplication, so the product is formed in 64 bits.
  if (static_cast<int64_t>(w) * h > kMaxPixels)
    return "its header claims " + std::to_string(w) + " x " + std::to_string(h) + ", more than " +
           std::to_string(kMaxPixels) + " pixels";
  if (width) *width = w;
  if (height) *height = h;
  return "";
}

std::shared_ptr<Texture2D> OutsidePicture::Decode(std::span<const uint8_t> bytes, std::string* reason) {
  std::string why = Check(bytes);
  std::shared_ptr<Texture2D> texture;
  if (why.empty()) {
    texture = std::make_shared<Texture2D>(1, 1);
    // The texture's own log line names no source; the caller's line does.
    if (!texture->LoadImage(bytes, false, /*quiet=*/true)) {
      texture.reset();
      why = "the picture's data does not decode";
    }
  }
  // On success this clears the caller's string, since `why` is empty.
  if (reason) *reason = why;
  return texture;
}

std::shared_ptr<Texture2D> OutsidePicture::DecodeOrLog(std::string_view what, std::span<const uint8_t> bytes) {
  std::string reason;
  auto texture = Decode(bytes, &reason);
  if (!texture) Debug::LogError(std::string(what) + ": picture refused: " + reason);
  return texture;
}

}  // namespace engine

namespace engine {

std::shared_ptr<Texture2D> OutsidePicture::DecodePhoto(std::span<const uint8_t> bytes, std::string* reason) {
  int w = 0, h = 0;
  // Pictures within the limits and unreadable headers both go to Decode, which supplies the result
  // or the reason. Past this line the sides are positive and too large.
  if (Check(bytes).empty() || !Texture2D::ReadImageSize(bytes, w, h) || w < 1 || h < 1) return Decode(bytes, reason);
  std::string why = Check(bytes);
  if (!IsJpeg(bytes)) {
    if (reason) *reason = why + "; only a JPG is decoded scaled down";
    return nullptr;
  }
  // Tries the mildest reduction first. 10000 x 8000 gives 5000 x 4000 at a half, which is too
  // wide, then 2500 x 2000 at a quarter, which is decoded.
  for (unsigned denominator : {2u, 4u, 8u}) {
    // libjpeg rounds each side up.
    const int64_t sw = (w + denominator - 1) / denominator, sh = (h + denominator - 1) / denominator;
    if (!Fits(sw, sh)) continue;
    int outW = 0, outH = 0;
    std::string error;
    const std::vector<uint8_t> rgb = DecodeJpegScaled(bytes, denominator, outW, outH, error);
    // A decoded picture has at least one pixel, so empty can only mean failure. No smaller scale
    // is tried after that.
    if (rgb.empty()) {
      if (reason) *reason = "the picture's data does not decode (" + error + ")";
      return nullptr;
    }
    std::vector<Color32> pixels(static_cast<size_t>(outW) * outH);
    // With outH = 3, y = 0 takes decoded row 2 and y = 2 takes row 0. Alpha is set to 255 because
    // the rows carry none.
    for (int y = 0; y < outH; ++y) {
      // Texture rows go bottom first.
      const uint8_t* src = rgb.data() + static_cast<size_t>(outH - 1 - y) * outW * 3;
      Color32* dst = pixels.data() + static_cast<size_t>(y) * outW;
      for (int x = 0; x < outW; ++x) dst[x] = Color32(src[x * 3], src[x * 3 + 1], src[x * 3 + 2], 255);
    }
    auto texture = std::make_shared<Texture2D>(outW, outH, TextureFormat::RGB24, false);
    texture->SetPixels32(pixels);
    texture->Apply(false);
    if (reason) reason->clear();
    return texture;
  }
  if (reason) *reason = why + "; too large even at an eighth of its size";
  return nullptr;
}

}  // namespace engine
