// Writes the help pages that show numbers: fills each page template with the values the
// characteristic engine computes. Run at build time:
//   numiva_helpgen <example date> <output folder> <template.html.in>...
// Each template <name>.html.in becomes <output folder>/<name>.html.

#include "engine/DateText.h"
#include "HelpExample.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw numiva::help::HelpPageError("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw numiva::help::HelpPageError("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: numiva_helpgen <example date> <output folder> <template.html.in>...\n";
        return 2;
    }
    try {
        numiva::help::PageValues values = numiva::help::workedExampleValues(argv[1]);
        values.merge(numiva::help::referenceValues());
        const fs::path outputFolder = argv[2];
        fs::create_directories(outputFolder);
        for (int i = 3; i < argc; ++i) {
            const fs::path source = argv[i];
            fs::path name = source.filename();
            if (name.extension() == ".in")
                name.replace_extension();
            writeFile(outputFolder / name, numiva::help::fillTemplate(readFile(source), values, source.string()));
        }
    } catch (const std::exception& e) {
        std::cerr << "numiva_helpgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
