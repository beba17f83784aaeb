#ifndef TOMEDESK_TEXT_JOINED_TEXT_H_
#define TOMEDESK_TEXT_JOINED_TEXT_H_

#include <array>
#include <cstddef>
#include <string_view>

// Texts joined from constant pieces when the program is compiled, for the
// fixed lines of the console and the pages that name a domain or the
// version: printing or writing one costs no allocation and no joining.

// A text of N bytes, used wherever a std::string_view is.
template <std::size_t N>
struct FixedText {
  std::array<char, N> Bytes{};
  constexpr operator std::string_view() const { return {Bytes.data(), N}; }
};

template <std::size_t N>
constexpr std::size_t TotalSize(const std::array<std::string_view, N>& pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  return size;
}

// The pieces that a lambda without captures returns, one after the other;
// its type alone carries them, so the size is known to the compiler:
//   constexpr std::string_view kHost = "example.org";
//   constexpr auto kAddress = JoinedText([] {
//     return std::to_array<std::string_view>({"http://", kHost, "/index"});
//   });                                        // "http://example.org/index"
template <typename MakePieces>
consteval auto JoinedText(MakePieces) {
  constexpr auto pieces = MakePieces{}();
  FixedText<TotalSize(pieces)> text;
  std::size_t at = 0;
  for (std::string_view piece : pieces) at += piece.copy(text.Bytes.data() + at, piece.size());
  return text;
}

#endif  // TOMEDESK_TEXT_JOINED_TEXT_H_
