/*
 * Turns one string of bytes into a whole run of the program, and files and options back into such
 * a string. ReadFuzzFlags decodes the leading bytes and reports how many it took; RunFuzzInput
 * splits what follows by that count, writes both files and starts the run. MakeFuzzInput packs the
 * same layout, so the constants below bind both directions.
 */
#include "fuzz_input.h"

#include <algorithm>
#include <fstream>

#include "app/run.h"
#include "util/text_writer.h"

namespace gibtal::fuzz {

namespace {

constexpr std::uint8_t kNewMark = 0x10;
constexpr std::uint8_t kMarkBits = 0x30;
constexpr unsigned kWordsPerByte = 7;
constexpr std::uint8_t kMoreBytes = 0x80;

// The stream is a temporary, so the file is closed by the end of the statement, before the run
// starts.
void WriteFile(const char* name, const char* data, std::size_t size) {
  std::ofstream(name, std::ios::binary | std::ios::trunc).write(data, static_cast<long>(size));
}

}  // namespace

FuzzFlags ReadFuzzFlags(const std::uint8_t* data, std::size_t size) {
  FuzzFlags flags;
  if (size < 1) return flags;
  const std::uint8_t first = data[0];
  // Bit 5 is among these, so an input without the header line can't also be marked as new.
  flags.drop_header = (first & 0xE0) == 0xE0;
  flags.args = {(first & kMarkBits) == kMarkBits ? "./tmp.out" : "in.log"};
  if (first & 1) flags.args.push_back("-html");
  if (first & 2) flags.args.push_back("-comma");
  if (first & 4) flags.args.push_back("-full");
  if (first & 8) flags.args.push_back("-debug");
  std::size_t at = 1;
  if ((first & kMarkBits) == kNewMark) {
    std::size_t word = 0;
    // The step also runs after the last later byte, so `at` ends on the length byte. Bytes 0x11
    // 0x84 0x01 give -html, then -active (word 2), then -clock (word 7), and a size of 3.
    for (bool more = true; more; ++at) {
      // A chain cut short leaves size at 0, which the caller must test before it uses the words
      // already gathered.
      if (at >= size) return flags;
      for (unsigned bit = 0; bit < kWordsPerByte; ++bit, ++word) {
        if (((data[at] >> bit) & 1) == 0) continue;
        if (word < kLaterWords.size()) {
          flags.args.emplace_back(kLaterWords[word]);
        } else {
          flags.unknown_bits = true;
        }
      }
      more = (data[at] & kMoreBytes) != 0;
    }
  }
  flags.size = at;
  return flags;
}

void RunFuzzInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFlags flags = ReadFuzzFlags(data, size);
  // The flags and the length byte.
  if (flags.size == 0 || size < flags.size + 1) return;
  const std::size_t rest = size - flags.size - 1;
  // A length byte above what is left takes it all: 200 with 50 bytes left gives 50 and an empty
  // log.
  const std::size_t config_size = std::min<std::size_t>(data[flags.size], rest);
  const char* const body = reinterpret_cast<const char*>(data + flags.size + 1);
  std::string config = flags.drop_header ? "" : "GIBTAL_CONFIG_FILE\r\n";
  config.append(body, config_size);
  WriteFile("gibtal.cfg", config.data(), config.size());
  WriteFile("in.log", body + config_size, rest - config_size);

  std::string out;
  TextWriter console(&out);
  RunGibtal(flags.args, console);
}

std::string MakeFuzzInput(const std::string& config_body, const std::string& log,
                          const std::string& options) {
  const auto given = [&options](std::string_view word) {
    // A whole word of the options, one a line or apart by blanks.
    for (std::size_t at = options.find(word); at != std::string::npos;
         at = options.find(word, at + 1)) {
      const std::size_t end = at + word.size();
      if ((at == 0 || options[at - 1] == '\n' || options[at - 1] == ' ') &&
          (end == options.size() || options[end] == '\n' || options[end] == '\r' ||
           options[end] == ' ')) {
        return true;
      }
    }
    return false;
  };
  std::uint8_t flags = 0;
  if (given("-html")) flags |= 1;
  if (given("-comma")) flags |= 2;
  if (given("-full")) flags |= 4;
  if (given("-debug")) flags |= 8;
  std::string later;
  for (std::size_t word = 0; word < kLaterWords.size(); ++word) {
    if (!given(kLaterWords[word])) continue;
    const std::size_t byte = word / kWordsPerByte;
    // -clock alone needs two bytes, 0x00 and 0x01; the loop below turns the first into 0x80 so
    // that the reader goes on.
    if (later.size() <= byte) later.resize(byte + 1, '\0');
    later[byte] = static_cast<char>(later[byte] | (1 << (word % kWordsPerByte)));
  }
  if (!later.empty()) {
    flags |= kNewMark;
    for (std::size_t i = 0; i + 1 < later.size(); ++i) {
      later[i] = static_cast<char>(later[i] | kMoreBytes);
    }
  }
  // The length must fit its single byte.
  const std::string body = config_body.substr(0, 255);
  std::string input;
  input += static_cast<char>(flags);
  input += later;
  input += static_cast<char>(body.size());
  return input + body + log;
}

}  // namespace gibtal::fuzz
