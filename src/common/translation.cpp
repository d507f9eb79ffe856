#include "common/translation.hpp"

#ifdef TORVEX_TRANSLATIONS
#include <libintl.h>
#endif

namespace torvex {

#ifdef TORVEX_TRANSLATIONS

// The domain is named on every look-up: the core shares its process with a
// host, whose own default domain it leaves alone.
const char* translated(const char* spanish) { return dgettext(TEXT_DOMAIN, spanish); }

void use_catalogues(const std::filesystem::path& folder) {
    bindtextdomain(TEXT_DOMAIN, folder.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
}

#else

const char* translated(const char* spanish) { return spanish; }

void use_catalogues(const std::filesystem::path&) {}

#endif

std::filesystem::path catalogue_folder(const std::filesystem::path& own_folder, const char* installed) {
    const std::filesystem::path built = own_folder / "catalogues";
    std::error_code error;
    return std::filesystem::is_directory(built, error) ? built : (own_folder / installed).lexically_normal();
}

}  // namespace torvex
