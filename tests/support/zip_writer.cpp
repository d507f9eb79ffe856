#include "support/zip_writer.hpp"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace test_support {

bool write_zip(const std::string& path, const std::vector<ZipMember>& members) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return false;
    bool written = true;
    for (const ZipMember& member : members) {
        // The archive reads the buffers when it is closed: they stay the caller's until then.
        zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            written = false;
            break;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (!written) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

bool damage_stored_member(const std::string& path, const std::vector<uint8_t>& bytes, std::size_t at) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::vector<uint8_t> archive{std::istreambuf_iterator<char>(file), {}};
    const auto data = std::search(archive.begin(), archive.end(), bytes.begin(), bytes.begin() + 64);
    if (data == archive.end()) return false;
    file.clear();
    file.seekp(data - archive.begin() + static_cast<std::ptrdiff_t>(at));
    file.put(static_cast<char>(bytes[at] ^ 0x40));
    return static_cast<bool>(file.flush());
}

}  // namespace test_support
