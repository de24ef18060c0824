// A main() for a fuzz target where libFuzzer is not at hand (gcc builds): runs
// LLVMFuzzerTestOneInput once on every file named on the command line and on every file in the
// folders named there, in name order. An input that crashes the target, fails one of its checks
// or draws a sanitizer report ends the run with a failure, naming the input just before.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

bool collect(const fs::path& argument, std::vector<fs::path>& inputs)
{
    std::error_code error;
    if (fs::is_regular_file(argument, error)) {
        inputs.push_back(argument);
        return true;
    }
    if (!fs::is_directory(argument, error))
        return false;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(argument, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
    return !error;
}

// The input in a buffer of exactly its size, so that reading past the end is caught.
bool run(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (!file || error)
        return false;
    const auto data = std::make_unique<uint8_t[]>(size);
    if (!file.read(reinterpret_cast<char*>(data.get()), std::streamsize(size)))
        return false;
    LLVMFuzzerTestOneInput(data.get(), size);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!collect(argv[i], inputs)) {
            std::fprintf(stderr, "Cannot read the inputs in %s\n", argv[i]);
            return 2;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "No inputs to replay\n");
        return 2;
    }
    for (const fs::path& path : inputs) {
        std::fprintf(stderr, "Running %s\n", path.c_str());
        std::fflush(stderr);
        if (!run(path)) {
            std::fprintf(stderr, "Cannot read %s\n", path.c_str());
            return 2;
        }
    }
    std::fprintf(stderr, "Replayed %zu inputs\n", inputs.size());
    return 0;
}
