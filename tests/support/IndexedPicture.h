// IndexedPicture: window pixels (32-bit, as ClientPixels reads them) kept as an 8-bit BMP with a
// palette of the colours they use, so that pictures a test compares with stay small and open in
// any viewer. Reading takes the bytes of such a file (a test's built-in resource) and refuses
// anything else.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<DWORD> pixels;  // row by row from the top, 0x00RRGGBB as the window gives them

  // False when the picture has more than 256 colours or the file cannot be written.
  bool Write(const std::string& path) const {
    std::vector<DWORD> palette;
    std::vector<BYTE> indices;
    for (DWORD pixel : pixels) {
      DWORD colour = pixel & 0xFFFFFF;
      auto at = std::find(palette.begin(), palette.end(), colour);
      if (at == palette.end()) {
        if (palette.size() == 256) return false;
        at = palette.insert(palette.end(), colour);
      }
      indices.push_back(static_cast<BYTE>(at - palette.begin()));
    }
    int stride = (width + 3) & ~3;
    DWORD offset = kHeaderBytes + static_cast<DWORD>(palette.size()) * 4;
    std::vector<BYTE> file(offset + static_cast<size_t>(stride) * height);
    Put16(&file[0], 0x4D42);
    Put32(&file[2], static_cast<DWORD>(file.size()));
    Put32(&file[10], offset);
    Put32(&file[14], 40);
    Put32(&file[18], static_cast<DWORD>(width));
    Put32(&file[22], static_cast<DWORD>(height));
    Put16(&file[26], 1);
    Put16(&file[28], 8);
    Put32(&file[46], static_cast<DWORD>(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i) Put32(&file[kHeaderBytes + i * 4], palette[i]);
    for (int y = 0; y < height; ++y)  // bottom-up rows
      std::copy_n(&indices[static_cast<size_t>(y) * width], width,
                  &file[offset + static_cast<size_t>(height - 1 - y) * stride]);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
  }

  bool Read(const BYTE* data, size_t size) {
    if (size < kHeaderBytes || Get16(data) != 0x4D42 || Get32(data + 14) != 40 ||
        Get16(data + 28) != 8 || Get32(data + 30) != 0)
      return false;
    width = static_cast<int>(Get32(data + 18));
    height = static_cast<int>(Get32(data + 22));
    DWORD colours = Get32(data + 46), offset = Get32(data + 10);
    int stride = (width + 3) & ~3;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || colours > 256 ||
        offset < kHeaderBytes + colours * 4 || size < offset + static_cast<size_t>(stride) * height)
      return false;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        BYTE index = data[offset + static_cast<size_t>(height - 1 - y) * stride + x];
        if (index >= colours) return false;
        pixels[static_cast<size_t>(y) * width + x] = Get32(data + kHeaderBytes + index * 4);
      }
    return true;
  }

private:
  static const size_t kHeaderBytes = 54;
  static void Put16(BYTE* at, WORD value) { memcpy(at, &value, 2); }
  static void Put32(BYTE* at, DWORD value) { memcpy(at, &value, 4); }
  static WORD Get16(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }
  static DWORD Get32(const BYTE* at) {
    return static_cast<DWORD>(at[0] | at[1] << 8 | at[2] << 16) | static_cast<DWORD>(at[3]) << 24;
  }
};
