// The golden transcripts: for every NAME.in in the folder TRANSCRIPT_DIR, which the build
// defines, NAME.out is exactly what the program must write when it reads NAME.in.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// The whole content of the golden transcript file name (NAME.in or NAME.out).
inline std::string golden(const std::string& name)
{
    std::ifstream file(std::string(TRANSCRIPT_DIR) + "/" + name, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read the transcript " + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
