// Collects what the code under test writes to standard output.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

// Points descriptor 1 at a temporary file from construction until text() or the destructor puts
// the old one back, so output written past stdio is caught too.
class StdoutCapture {
public:
    StdoutCapture() {
        // Text buffered earlier must reach the old output first.
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        file_ = std::tmpfile();
        dup2(fileno(file_), STDOUT_FILENO);
    }

    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    ~StdoutCapture() { restore(); }

    // Stops capturing and returns everything written since the start.
    std::string text() {
        restore();
        return collected_;
    }

private:
    void restore() {
        // A null file_ marks capture as ended, making a second restore harmless.
        if (file_ == nullptr) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        std::rewind(file_);
        char chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0) collected_.append(chunk, n);
        std::fclose(file_);
        file_ = nullptr;
    }

    int saved_ = -1;
    std::FILE* file_ = nullptr;
    std::string collected_;
};
