#pragma once
// Reading texts out of id3lib frames without loss. (The library's own conversion to
// ISO-8859-1 clears bit 7 of every character, and some of its UTF-16 getters read freed memory.)
#include <string>

class ID3_Field;
class ID3_Frame;

namespace rh {

// The text of a field as UTF-8: UTF-16 frames in full, 8-bit frames as Windows-1252.
std::string id3FieldText(const ID3_Field* field);

// The text of a frame: its text field when it has one, else its URL field, else empty.
std::string id3FrameText(const ID3_Frame* frame);

// The raw bytes of a binary field.
std::string id3FieldData(const ID3_Field* field);

} // namespace rh
