#pragma once
// Horizontal placement of the lines of a label inside its width.

namespace engine {

enum class TextAlignment { Left, Center, Right };

// How far a line of `lineWidth` moves right inside `boxWidth`: 0, half or all of the room.
inline float alignedLineOffset(TextAlignment alignment, float boxWidth, float lineWidth) {
  const float room = boxWidth - lineWidth;
  switch (alignment) {
    case TextAlignment::Left: return 0;
    case TextAlignment::Center: return room / 2;
    case TextAlignment::Right: return room;
  }
  return 0;
}

}  // namespace engine
