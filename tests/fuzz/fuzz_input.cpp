#include "fuzz_input.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "app/run.h"
#include "util/text_writer.h"

namespace gibtal::fuzz {

namespace {

void WriteFile(const char* name, const char* data, std::size_t size) {
  std::ofstream(name, std::ios::binary | std::ios::trunc).write(data, static_cast<long>(size));
}

}  // namespace

void RunFuzzInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const std::uint8_t flags = data[0];
  const std::size_t config_size = std::min<std::size_t>(data[1], size - 2);
  const char* const body = reinterpret_cast<const char*>(data + 2);
  std::string config = (flags & 0xE0) == 0xE0 ? "" : "GIBTAL_CONFIG_FILE\r\n";
  config.append(body, config_size);
  WriteFile("gibtal.cfg", config.data(), config.size());
  WriteFile("in.log", body + config_size, size - 2 - config_size);

  std::vector<std::string> args = {(flags & 0x30) == 0x30 ? "./tmp.out" : "in.log"};
  if (flags & 1) args.push_back("-html");
  if (flags & 2) args.push_back("-comma");
  if (flags & 4) args.push_back("-full");
  if (flags & 8) args.push_back("-debug");
  std::string out;
  TextWriter console(&out);
  RunGibtal(args, console);
}

std::string MakeFuzzInput(const std::string& config_body, const std::string& log,
                          const std::string& options) {
  std::uint8_t flags = 0;
  if (options.find("-html") != std::string::npos) flags |= 1;
  if (options.find("-comma") != std::string::npos) flags |= 2;
  if (options.find("-full") != std::string::npos) flags |= 4;
  if (options.find("-debug") != std::string::npos) flags |= 8;
  const std::string body = config_body.substr(0, 255);
  std::string input;
  input += static_cast<char>(flags);
  input += static_cast<char>(body.size());
  return input + body + log;
}

}  // namespace gibtal::fuzz
