#pragma once
// Property lists that used to crash, hang or exhaust the game inside libplist, made byte by
// byte (the library's own writer would never produce them).

#include <cstdint>
#include <string>
#include <vector>

namespace engine::plist::hostile {

// A binary list of the given objects (each one's bytes, marker first), the first on top.
// References and offsets are 4 bytes wide.
inline std::string binaryList(const std::vector<std::string>& objects) {
  std::string out = "bplist00";
  std::vector<uint32_t> offsets;
  for (const std::string& object : objects) {
    offsets.push_back(static_cast<uint32_t>(out.size()));
    out += object;
  }
  auto put = [&out](uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  const uint64_t table = out.size();
  for (uint32_t offset : offsets) put(offset, 4);
  out += std::string(6, '\0');
  out += '\x04';  // offset width
  out += '\x04';  // reference width
  put(objects.size(), 8);
  put(0, 8);  // the top object
  put(table, 8);
  return out;
}

inline std::string reference(uint32_t index) {
  return {static_cast<char>(index >> 24), static_cast<char>(index >> 16), static_cast<char>(index >> 8),
          static_cast<char>(index)};
}

// An array of the next object, `levels` times, around an empty array.
inline std::string binaryNested(uint32_t levels) {
  std::vector<std::string> objects;
  for (uint32_t i = 0; i < levels; ++i) objects.push_back("\xA1" + reference(i + 1));
  objects.push_back("\xA0");
  return binaryList(objects);
}

// An array holding the next object twice, `levels` times: a few hundred bytes that libplist
// expands to 2^levels values.
inline std::string binaryShared(uint32_t levels) {
  std::vector<std::string> objects;
  for (uint32_t i = 0; i < levels; ++i) objects.push_back("\xA2" + reference(i + 1) + reference(i + 1));
  objects.push_back("\x10\x01");
  return binaryList(objects);
}

// A dictionary whose one key is the UTF-16 string "\u00e9\0a": libplist asserts on the NUL.
inline std::string binaryNulKey() {
  return binaryList({"\xD1" + reference(1) + reference(2), std::string("\x63\x00\xe9\x00\x00\x00\x61", 7), "\x10\x01"});
}

// `levels` nested arrays in XML.
inline std::string xmlNested(size_t levels) {
  std::string out = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
  for (size_t i = 0; i < levels; ++i) out += "<array>";
  for (size_t i = 0; i < levels; ++i) out += "</array>";
  return out + "</plist>";
}

}  // namespace engine::plist::hostile
