// main() of the test programs: runs the one suite its first argument names.
//   common_tests tst_decimal [Qt Test options...]
// Without a name, or with "--list", it prints the suites it holds.
#include "suitemain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace corvanta::testsuites {
namespace {
std::map<std::string, SuiteMain>& suites()
{
    static std::map<std::string, SuiteMain> all;
    return all;
}

std::string baseName(const char* path)
{
    std::string name(path);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}
} // namespace

bool registerSuite(const char* sourceFile, SuiteMain run)
{
    suites()[baseName(sourceFile)] = run;
    return true;
}
} // namespace corvanta::testsuites

int main(int argc, char* argv[])
{
    using corvanta::testsuites::suites;
    const bool list = argc < 2 || std::strcmp(argv[1], "--list") == 0;
    const auto found = list ? suites().end() : suites().find(argv[1]);
    if (found == suites().end()) {
        if (!list) std::fprintf(stderr, "no suite named %s here; the suites are:\n", argv[1]);
        for (const auto& [name, run] : suites()) std::printf("%s\n", name.c_str());
        return list ? 0 : 2;
    }
    // The suite sees the command line it had as a program of its own: the program
    // name, then whatever follows the suite's name (Qt Test's options, test functions).
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
