// A stream for the messages of the code under test, read back as text.
#pragma once

#include <cstdio>
#include <string>

namespace test_support {

class WrittenText {
public:
    WrittenText() : file_(std::tmpfile()) {}
    WrittenText(const WrittenText&) = delete;
    WrittenText& operator=(const WrittenText&) = delete;
    ~WrittenText() {
        if (file_ != nullptr) std::fclose(file_);
    }

    std::FILE* stream() const { return file_; }

    // Everything written so far.
    std::string text() const {
        std::string collected;
        if (file_ == nullptr) return collected;
        std::fflush(file_);
        std::rewind(file_);
        char chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0) collected.append(chunk, n);
        return collected;
    }

private:
    std::FILE* file_;
};

}  // namespace test_support
