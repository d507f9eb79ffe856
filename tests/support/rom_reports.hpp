// What load_roms reported, file by file, as a short text: a dot for a file
// read, "NAME missing", "NAME short: SIZE", "NAME large: SIZE" or "NAME damaged"
// for the file where it stopped.
#pragma once

#include <string>

#include "services/session/rom_folder.hpp"

namespace test_support {

using RomReports = std::string;

inline RomReports* reports_being_kept = nullptr;

inline void keep_report(const torvex::RomFileReport& report) {
    switch (report.outcome) {
        case torvex::RomFileOutcome::Read:
            *reports_being_kept += '.';
            break;
        case torvex::RomFileOutcome::Missing:
            *reports_being_kept += std::string(report.name) + " missing";
            break;
        case torvex::RomFileOutcome::TooShort:
            *reports_being_kept += std::string(report.name) + " short: " + std::to_string(report.size);
            break;
        case torvex::RomFileOutcome::TooLarge:
            *reports_being_kept += std::string(report.name) + " large: " + std::to_string(report.size);
            break;
        case torvex::RomFileOutcome::Damaged:
            *reports_being_kept += std::string(report.name) + " damaged";
            break;
    }
}

// What LOAD reported, handed keep_report as its reporter; returns LOAD's code.
template <typename Load>
int reports_of(Load load, RomReports& reports) {
    reports.clear();
    reports_being_kept = &reports;
    const int code = load(keep_report);
    reports_being_kept = nullptr;
    return code;
}

// Loads the folder's ROM set into the machine; returns load_rom_folder's code.
inline int reports_of_load(const std::string& folder, RomReports& reports) {
    return reports_of([&](torvex::RomFileReporter report) { return torvex::load_rom_folder(folder, report); }, reports);
}

}  // namespace test_support
