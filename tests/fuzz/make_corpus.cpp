// Writes a seed corpus for the fuzzer from the end-to-end fixtures: one input
// for every fixture folder that holds a name-fix file and an input log.
//
// Usage: make_corpus <fixtures folder> <corpus folder>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_input.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  fs::create_directories(argv[2]);
  int written = 0;
  for (const auto& fixture : fs::directory_iterator(argv[1])) {
    const fs::path in = fixture.path() / "in";
    if (!fs::exists(in / "gibtal.cfg")) continue;
    const std::string args = ReadFile(fixture.path() / "args");
    const std::string input_name = args.substr(0, args.find('\n'));
    if (input_name.empty() || !fs::is_regular_file(in / input_name)) continue;
    // The fuzz input carries the name-fix file without its header line.
    std::string config = ReadFile(in / "gibtal.cfg");
    std::size_t body = config.find_first_of("\r\n");
    if (body != std::string::npos && config[body] == '\r') ++body;
    if (body != std::string::npos && body < config.size() && config[body] == '\n') ++body;
    config = body == std::string::npos ? "" : config.substr(body);
    const std::string input =
        gibtal::fuzz::MakeFuzzInput(config, ReadFile(in / input_name).substr(0, 65536), args);
    std::ofstream(fs::path(argv[2]) / fixture.path().filename(), std::ios::binary) << input;
    ++written;
  }
  return written > 0 ? 0 : 1;
}
