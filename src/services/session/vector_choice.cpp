/*
 * Sets the video's vector path from a requested name, matched exactly and with its case against
 * VECTOR_PATH_NAMES.
 */
#include "services/session/vector_choice.hpp"

#include <cstring>

#include "common/console_texts.hpp"
#include "common/excerpt.hpp"
#include "video/vector_paths.hpp"

namespace torvex {

void choose_vector_path(const char* requested, std::FILE* messages) {
    const VectorPath best = best_vector_path();
    // Chosen before the request is looked at, so that the best path is in use when no name is
    // given or the name is unknown.
    use_vector_path(best);
    if (requested == nullptr || *requested == '\0') return;
    for (const VectorPathName& entry : VECTOR_PATH_NAMES) {
        if (std::strcmp(entry.name, requested) != 0) continue;
        if (!use_vector_path(entry.path)) {
            std::fprintf(messages, TEXT_VECTOR_PATH_MISSING, entry.name, vector_path_name(best));
            std::fflush(messages);
        }
        return;
    }
    std::fprintf(messages, TEXT_UNKNOWN_VECTOR_PATH, excerpt(requested).c_str(), vector_path_name(best));
    std::fflush(messages);
}

}  // namespace torvex
