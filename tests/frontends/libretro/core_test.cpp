// The libretro core driven through its entry points by the tests' own
// frontend, as a host drives it: its frames are the headless runner's
// pictures of the same passes, the pads reach the board's input bytes and
// are named to the frontend, its options come in the frontend's newest
// form and language, its states give the same frames again, run unpaused
// with the options of now and refuse what is not theirs, its failures and
// fatal stops are messages,
// it loads, unloads and loads again in one process, leaving nothing behind,
// and a frontend that calls it out of order or hands it no buffer does no
// harm.
#include <gtest/gtest.h>
#include <libretro.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "machine/rom_set.hpp"
#include "frontends/libretro/frontend.hpp"
#include "frontends/libretro/headless_picture.hpp"
#include "frontends/libretro/rgb_png.hpp"
#include "support/boardtest_symbols.hpp"
#include "support/case_names.hpp"
#include "support/catalogue.hpp"
#include "support/rom_fixture.hpp"
#include "support/state_record_file.hpp"
#include "support/zip_writer.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps a count of its own; the header that
// declares it comes with clang alone.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace libretro_core_test {
namespace {

using namespace torvex;

using libretro_test::CoreFrontend;
using libretro_test::Frame;
using libretro_test::FrontendAnswers;
using libretro_test::OfferedOption;
using libretro_test::PadDescriptor;
using libretro_test::RgbPicture;
using libretro_test::headless_picture;
using libretro_test::scratch_file;
using test_support::PrintTo;

const std::string BOARD_TEST_ROM = std::string(TORVEX_BOARDTEST_ROM_DIR) + "/T-1.ROM";
constexpr long PASSES = 180;

// The board's input bytes.
constexpr uint16_t SYSTEM = 0x0010, CONTROLS_1 = 0x0011, CONTROLS_2 = 0x0012, SWITCHES = 0x0016;

// The board test's count of frame interrupts, big-endian.
int frames_counted(const uint8_t* ram) {
    static const uint16_t at = test_support::read_boardtest_symbols().at("FRAMES");
    return ram[at] << 8 | ram[at + 1];
}

// The bytes the process holds from the heap, the core's among them.
std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

constexpr auto case_name = [](const auto& info) { return std::string(info.param.name); };

constexpr uint32_t pad(unsigned button) { return uint32_t{1} << button; }

const RgbPicture& plain_headless_picture() {
    static const RgbPicture picture = headless_picture(PASSES);
    return picture;
}

std::string difference(const Frame& frame, const RgbPicture& wanted) {
    const RgbPicture got{true, static_cast<int>(frame.width), static_cast<int>(frame.height), frame.pixels};
    return libretro_test::picture_difference(got, wanted);
}

// The pads through a run: every frame holds something else, on both pads.
void hold_pattern(CoreFrontend& frontend, int frame) {
    frontend.hold(0, pad(frame % 12) | (frame % 7 == 0 ? pad(RETRO_DEVICE_ID_JOYPAD_B) : 0));
    frontend.hold(1, pad(frame % 9));
}

std::vector<Frame> frames_with_pattern(CoreFrontend& frontend, int first, int count) {
    std::vector<Frame> shown;
    for (int frame = first; frame < first + count; ++frame) {
        hold_pattern(frontend, frame);
        frontend.run();
        shown.push_back(frontend.frame());
    }
    return shown;
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(frontend.opened()) << frontend.open_error(); }
    void load_board_test() { ASSERT_TRUE(frontend.load(BOARD_TEST_ROM)) << frontend.log(); }

    CoreFrontend frontend{TORVEX_LIBRETRO_CORE};
};

TEST_F(CoreTest, ShowsTheBoardsScreenAtSixtyFramesASecond) {
    retro_system_info system{};
    frontend.system_info(system);
    EXPECT_STREQ(system.valid_extensions, "rom|ROM|zip|ZIP");
    EXPECT_TRUE(system.need_fullpath);
    load_board_test();
    retro_system_av_info av{};
    frontend.av_info(av);
    EXPECT_EQ(av.geometry.base_width, 320u);
    EXPECT_EQ(av.geometry.base_height, 240u);
    EXPECT_FLOAT_EQ(av.geometry.aspect_ratio, 4.0f / 3.0f);
    EXPECT_EQ(av.timing.fps, 60.0);
    frontend.run();
    EXPECT_EQ(frontend.frame().width, 320u);
    EXPECT_EQ(frontend.frame().height, 240u);
    EXPECT_NE(frontend.log().find("Leyendo EPROMs"), std::string::npos) << frontend.log();
}

// The options in the newest form the frontend takes, in its language where
// the core has words in it; every form with the keys and values frontends
// have kept the options under, and the same defaults.
struct OptionFormCase {
    const char* name;
    FrontendAnswers answers;
    unsigned command;
    const CoreOptionTexts& texts;
    bool with_info;
};

class OptionForms : public ::testing::TestWithParam<OptionFormCase> {};

TEST_P(OptionForms, OfferTheOptionsInTheFrontendsLanguage) {
    const OptionFormCase& c = GetParam();
    CoreFrontend frontend(TORVEX_LIBRETRO_CORE, c.answers);
    ASSERT_TRUE(frontend.opened()) << frontend.open_error();
    EXPECT_EQ(frontend.options_command(), c.command);
    const auto& offered = frontend.offered_options();
    ASSERT_EQ(offered.size(), 2u);
    const OfferedOption& passes = offered.at("torvex_passes");
    const OfferedOption& background = offered.at("torvex_background");
    EXPECT_EQ(passes.label, c.texts.passes.label);
    EXPECT_EQ(background.label, c.texts.background.label);
    EXPECT_EQ(passes.info, c.with_info ? c.texts.passes.info : "");
    EXPECT_EQ(background.info, c.with_info ? c.texts.background.info : "");
    EXPECT_EQ(passes.values, (std::vector<std::string>{"1", "3", "5", "9"}));
    EXPECT_EQ(passes.default_value, "1");
    EXPECT_EQ(background.values, (std::vector<std::string>{"enabled", "disabled"}));
    EXPECT_EQ(background.default_value, "enabled");
}

INSTANTIATE_TEST_SUITE_P(
    Frontends, OptionForms,
    ::testing::Values(
        OptionFormCase{"VersionTwoInEnglish", {2, RETRO_LANGUAGE_ENGLISH, 1},
                       RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, TEXT_CORE_OPTIONS_ENGLISH, true},
        OptionFormCase{"VersionTwoInSpanish", {2, RETRO_LANGUAGE_SPANISH, 1},
                       RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, TEXT_CORE_OPTIONS_SPANISH, true},
        OptionFormCase{"VersionTwoInALanguageWithoutWordsIsEnglish", {2, RETRO_LANGUAGE_FRENCH, 1},
                       RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, TEXT_CORE_OPTIONS_ENGLISH, true},
        OptionFormCase{"VersionOneInEnglish", {1, RETRO_LANGUAGE_ENGLISH, 1},
                       RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL, TEXT_CORE_OPTIONS_ENGLISH, true},
        OptionFormCase{"VersionOneInSpanish", {1, RETRO_LANGUAGE_SPANISH, 1},
                       RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL, TEXT_CORE_OPTIONS_SPANISH, true},
        OptionFormCase{"VariablesAloneInEnglish", {0, RETRO_LANGUAGE_ENGLISH, 1}, RETRO_ENVIRONMENT_SET_VARIABLES,
                       TEXT_CORE_OPTIONS_ENGLISH, false},
        OptionFormCase{"VariablesAloneInSpanish", {0, RETRO_LANGUAGE_SPANISH, 1}, RETRO_ENVIRONMENT_SET_VARIABLES,
                       TEXT_CORE_OPTIONS_SPANISH, false}),
    case_name);

// The info file beside the core, key = "value" a line.
std::map<std::string, std::string> core_info_file() {
    std::ifstream in(std::filesystem::path(TORVEX_LIBRETRO_CORE).parent_path() / "torvex_libretro.info");
    std::map<std::string, std::string> fields;
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find(" = \"");
        if (line.starts_with("#") || equals == std::string::npos || !line.ends_with("\"")) continue;
        fields[line.substr(0, equals)] = line.substr(equals + 4, line.size() - equals - 5);
    }
    return fields;
}

// A frontend lists the core, and chooses what it offers with it, by its
// info file: the file says what the core does.
TEST_F(CoreTest, TheInfoFileSaysWhatTheCoreDoes) {
    const std::map<std::string, std::string> fields = core_info_file();
    ASSERT_FALSE(fields.empty());
    const auto info = [&](const char* key) {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string("(missing)") : found->second;
    };
    retro_system_info system{};
    frontend.system_info(system);
    EXPECT_EQ(info("supported_extensions"), system.valid_extensions);
    EXPECT_EQ(info("display_version"), system.library_version);
    EXPECT_EQ(info("needs_fullpath"), system.need_fullpath ? "true" : "false");
    EXPECT_EQ(info("core_options"), frontend.offered_options().empty() ? "false" : "true");
    EXPECT_EQ(frontend.options_command(), unsigned{RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL});
    EXPECT_EQ(info("core_options_version"), "2.0");
    load_board_test();
    EXPECT_EQ(info("input_descriptors"), frontend.descriptors().empty() ? "false" : "true");
    EXPECT_EQ(info("memory_descriptors"), frontend.system_ram_size() > 0 ? "true" : "false");
    EXPECT_EQ(info("cheats"), "true");
}

// The passes option: each step sets it, then runs that many frontend frames;
// every case comes to pass 180, as the headless runner does.
struct PassesCase {
    const char* name;
    std::vector<std::pair<const char*, int>> steps;
};

class PassesPerFrame : public ::testing::TestWithParam<PassesCase> {};

TEST_P(PassesPerFrame, TheLastFrameIsTheHeadlessRunnersPictureOfTheSamePasses) {
    CoreFrontend frontend(TORVEX_LIBRETRO_CORE);
    ASSERT_TRUE(frontend.opened()) << frontend.open_error();
    frontend.set_option("torvex_passes", GetParam().steps[0].first);
    ASSERT_TRUE(frontend.load(BOARD_TEST_ROM)) << frontend.log();
    for (const auto& [passes, frames] : GetParam().steps) {
        frontend.set_option("torvex_passes", passes);
        frontend.run(frames);
    }
    EXPECT_EQ(difference(frontend.frame(), plain_headless_picture()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Options, PassesPerFrame,
    ::testing::Values(PassesCase{"OnePassAFrame", {{"1", 180}}}, PassesCase{"ThreePassesAFrame", {{"3", 60}}},
                      PassesCase{"FivePassesAFrame", {{"5", 36}}}, PassesCase{"NinePassesAFrame", {{"9", 20}}},
                      // After pass 30 the next five passes end on a drawn one.
                      PassesCase{"ChangedInStep", {{"1", 30}, {"5", 30}}},
                      // After pass 31 the first frame of nine passes ends at pass 36.
                      PassesCase{"ChangedOutOfStep", {{"1", 31}, {"9", 17}}}),
    case_name);

// The state right after loading, with the background switched off, run by
// the headless runner: the same pictures, and not those with the background.
TEST_F(CoreTest, TheBackgroundOptionSwitchesTheLayerOffAsTheStateCarriesIt) {
    frontend.set_option("torvex_background", "disabled");
    load_board_test();
    const std::vector<uint8_t> state = frontend.serialize();
    const auto state_file = scratch_file("background.state");
    std::ofstream(state_file, std::ios::binary).write(reinterpret_cast<const char*>(state.data()), state.size());
    const RgbPicture without = headless_picture(PASSES, "--load-state '" + state_file.string() + "'");
    std::filesystem::remove(state_file);
    frontend.run(PASSES);
    EXPECT_EQ(difference(frontend.frame(), without), "");
    EXPECT_NE(difference(frontend.frame(), plain_headless_picture()), "");
}

// The buttons held clear their bits of the input bytes, all active low;
// every other bit stays as it was with nothing held.
struct ButtonCase {
    const char* name;
    unsigned port;
    uint32_t buttons;
    std::map<uint16_t, uint8_t> cleared;  // the bits cleared, by address
};

class PadButtons : public CoreTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PadButtons, ReachTheInputBytes) {
    load_board_test();
    frontend.run();
    const uint8_t* ram = frontend.system_ram();
    ASSERT_NE(ram, nullptr);
    std::map<uint16_t, uint8_t> released;
    for (const uint16_t address : {SYSTEM, CONTROLS_1, CONTROLS_2, SWITCHES}) released[address] = ram[address];
    EXPECT_EQ(released[SWITCHES], 0xFF);
    const ButtonCase& c = GetParam();
    frontend.hold(c.port, c.buttons);
    frontend.run();
    for (const auto& [address, value] : released) {
        const auto cleared = c.cleared.find(address);
        const uint8_t bits = cleared == c.cleared.end() ? 0 : cleared->second;
        EXPECT_EQ(ram[address], value & ~bits) << "byte " << address;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FirstAndSecondPad, PadButtons,
    ::testing::Values(
        ButtonCase{"FirstUpIsTheUpKey", 0, pad(RETRO_DEVICE_ID_JOYPAD_UP), {{CONTROLS_1, 0x04}}},
        ButtonCase{"FirstDownIsTheDownKey", 0, pad(RETRO_DEVICE_ID_JOYPAD_DOWN), {{CONTROLS_1, 0x08}}},
        ButtonCase{"FirstLeftIsTheLeftKey", 0, pad(RETRO_DEVICE_ID_JOYPAD_LEFT), {{CONTROLS_1, 0x01}}},
        ButtonCase{"FirstRightIsTheRightKey", 0, pad(RETRO_DEVICE_ID_JOYPAD_RIGHT), {{CONTROLS_1, 0x02}}},
        ButtonCase{"FirstBIsAltButtonOne", 0, pad(RETRO_DEVICE_ID_JOYPAD_B), {{CONTROLS_1, 0x10}}},
        ButtonCase{"FirstAIsCtrlButtonTwo", 0, pad(RETRO_DEVICE_ID_JOYPAD_A), {{CONTROLS_1, 0x20}}},
        ButtonCase{"StartIsKeyOne", 0, pad(RETRO_DEVICE_ID_JOYPAD_START), {{SYSTEM, 0x08}}},
        ButtonCase{"LIsKeyTwo", 0, pad(RETRO_DEVICE_ID_JOYPAD_L), {{SYSTEM, 0x10}}},
        ButtonCase{"SelectIsKeyThree", 0, pad(RETRO_DEVICE_ID_JOYPAD_SELECT), {{SYSTEM, 0x01}}},
        ButtonCase{"RIsKeyFour", 0, pad(RETRO_DEVICE_ID_JOYPAD_R), {{SYSTEM, 0x02}}},
        ButtonCase{"XIsTheSwitchKey", 0, pad(RETRO_DEVICE_ID_JOYPAD_X), {{SWITCHES, 0x0F}}},
        // The window's background chord, Alt with 2, is no hot key in the core.
        ButtonCase{"BWithLAreButtonOneAndKeyTwo", 0, pad(RETRO_DEVICE_ID_JOYPAD_B) | pad(RETRO_DEVICE_ID_JOYPAD_L),
                   {{CONTROLS_1, 0x10}, {SYSTEM, 0x10}}},
        ButtonCase{"SecondUpIsTheJoystickUp", 1, pad(RETRO_DEVICE_ID_JOYPAD_UP), {{CONTROLS_2, 0x04}}},
        ButtonCase{"SecondDownIsTheJoystickDown", 1, pad(RETRO_DEVICE_ID_JOYPAD_DOWN), {{CONTROLS_2, 0x08}}},
        ButtonCase{"SecondLeftIsTheJoystickLeft", 1, pad(RETRO_DEVICE_ID_JOYPAD_LEFT), {{CONTROLS_2, 0x01}}},
        ButtonCase{"SecondRightIsTheJoystickRight", 1, pad(RETRO_DEVICE_ID_JOYPAD_RIGHT), {{CONTROLS_2, 0x02}}},
        ButtonCase{"SecondBIsTheJoysticksButtonOne", 1, pad(RETRO_DEVICE_ID_JOYPAD_B), {{CONTROLS_2, 0x10}}},
        ButtonCase{"SecondAIsTheJoysticksButtonTwo", 1, pad(RETRO_DEVICE_ID_JOYPAD_A), {{CONTROLS_2, 0x20}}},
        ButtonCase{"SecondStartIsNothing", 1, pad(RETRO_DEVICE_ID_JOYPAD_START), {}},
        ButtonCase{"FirstL2IsNothing", 0, pad(RETRO_DEVICE_ID_JOYPAD_L2), {}}),
    case_name);

// The input bits a pad button held clears, by address.
std::map<uint16_t, uint8_t> cleared_by(CoreFrontend& frontend, unsigned port, unsigned button) {
    const uint8_t* ram = frontend.system_ram();
    std::map<uint16_t, uint8_t> released, cleared;
    for (const uint16_t address : {SYSTEM, CONTROLS_1, CONTROLS_2, SWITCHES}) released[address] = ram[address];
    frontend.hold(port, pad(button));
    frontend.run();
    for (const auto& [address, value] : released) {
        if (ram[address] != value) cleared[address] = value & ~ram[address];
    }
    frontend.hold(port, 0);
    frontend.run();
    return cleared;
}

// The board's inputs: keys 1-4, the switch, and both sets of six controls.
constexpr std::size_t BOARD_INPUTS = 4 + 1 + 2 * 6;

TEST_F(CoreTest, TheDescriptorsNameEveryBoardInputOnceOnTheButtonThatHoldsIt) {
    load_board_test();
    frontend.run();
    const std::vector<PadDescriptor>& descriptors = frontend.descriptors();
    ASSERT_EQ(descriptors.size(), BOARD_INPUTS);
    std::set<std::string> names;
    std::set<std::map<uint16_t, uint8_t>> inputs;
    std::set<std::pair<unsigned, unsigned>> described;
    for (const PadDescriptor& d : descriptors) {
        EXPECT_EQ(d.device, unsigned{RETRO_DEVICE_JOYPAD}) << d.description;
        EXPECT_EQ(d.index, 0u) << d.description;
        EXPECT_FALSE(d.description.empty());
        names.insert(d.description);
        described.insert({d.port, d.id});
        const std::map<uint16_t, uint8_t> cleared = cleared_by(frontend, d.port, d.id);
        EXPECT_FALSE(cleared.empty()) << d.description << " holds nothing";
        inputs.insert(cleared);
    }
    EXPECT_EQ(names.size(), BOARD_INPUTS);
    EXPECT_EQ(inputs.size(), BOARD_INPUTS);
    // A button without a descriptor holds nothing.
    for (unsigned port = 0; port < 2; ++port) {
        for (unsigned button = 0; button <= RETRO_DEVICE_ID_JOYPAD_R3; ++button) {
            if (described.contains({port, button})) continue;
            EXPECT_TRUE(cleared_by(frontend, port, button).empty()) << "port " << port << " button " << button;
        }
    }
}

// RetroArch's keyboard binds at start give the first pad's B (Z), Y (A),
// Select (right Shift), Start (Enter), the D-pad (the cursor keys), A (X),
// X (S), L (Q) and R (W) a key each, and L2, R2, L3 and R3 none: every
// board input of the first pad is on one of the former.
TEST_F(CoreTest, EveryInputOfTheFirstPadIsOnAButtonOfRetroArchsKeyboard) {
    const std::set<unsigned> with_a_key = {
        RETRO_DEVICE_ID_JOYPAD_B,     RETRO_DEVICE_ID_JOYPAD_Y,    RETRO_DEVICE_ID_JOYPAD_SELECT,
        RETRO_DEVICE_ID_JOYPAD_START, RETRO_DEVICE_ID_JOYPAD_UP,   RETRO_DEVICE_ID_JOYPAD_DOWN,
        RETRO_DEVICE_ID_JOYPAD_LEFT,  RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_A,
        RETRO_DEVICE_ID_JOYPAD_X,     RETRO_DEVICE_ID_JOYPAD_L,    RETRO_DEVICE_ID_JOYPAD_R};
    load_board_test();
    std::size_t first_pad = 0;
    for (const PadDescriptor& d : frontend.descriptors()) {
        if (d.port != 0) continue;
        ++first_pad;
        EXPECT_TRUE(with_a_key.contains(d.id)) << d.description << " is on button " << d.id;
    }
    EXPECT_EQ(first_pad, BOARD_INPUTS - 6);
}

TEST_F(CoreTest, AStateLoadedAgainGivesTheSameFramesAgain) {
    load_board_test();
    frames_with_pattern(frontend, 0, 30);
    const std::vector<uint8_t> state = frontend.serialize();
    ASSERT_FALSE(state.empty());
    const std::vector<Frame> first = frames_with_pattern(frontend, 30, 20);
    ASSERT_TRUE(frontend.unserialize(state)) << frontend.log();
    EXPECT_TRUE(frontend.unserialize(state));
    EXPECT_TRUE(frames_with_pattern(frontend, 30, 20) == first);
}

// The board-test set as a .zip, its members in one folder in lower case:
// the same frames as the folder's.
TEST_F(CoreTest, AZippedSetShowsTheFramesOfItsFolder) {
    load_board_test();
    const std::vector<Frame> from_folder = frames_with_pattern(frontend, 0, 30);
    RomFixture scratch;
    std::vector<test_support::ZipMember> members;
    for (const char* name : rom_file_names) {
        std::ifstream file(std::string(TORVEX_BOARDTEST_ROM_DIR) + "/" + name, std::ios::binary);
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        members.push_back({"set/" + lower, {std::istreambuf_iterator<char>(file), {}}});
    }
    const std::string archive = (scratch.dir() / "Board Test.zip").string();
    ASSERT_TRUE(test_support::write_zip(archive, members));
    ASSERT_TRUE(frontend.load_over(archive)) << frontend.log();
    EXPECT_TRUE(frames_with_pattern(frontend, 0, 30) == from_folder);
}

// As a frontend runs ahead: every frame saves the state, runs two frames
// that are not shown, goes back and runs the one shown. Loaded again after
// a plain run, in the same process.
TEST_F(CoreTest, RunningAheadShowsTheFramesOfAPlainRun) {
    load_board_test();
    const std::vector<Frame> plain = frames_with_pattern(frontend, 0, 40);
    frontend.unload();
    load_board_test();
    std::vector<Frame> ahead;
    for (int frame = 0; frame < 40; ++frame) {
        hold_pattern(frontend, frame);
        const std::vector<uint8_t> state = frontend.serialize();
        frontend.run(2);
        ASSERT_TRUE(frontend.unserialize(state)) << frame;
        frontend.run();
        ahead.push_back(frontend.frame());
    }
    EXPECT_TRUE(ahead == plain);
}

// What a refused state leaves: the machine as it was, its next frames those
// it would have shown.
struct RefusalCase {
    const char* name;
    void (*spoil)(std::vector<uint8_t>& state);
};

class RefusedStates : public CoreTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedStates, ChangeNothing) {
    RomFixture other;
    install_idle_program(other);
    other.write();
    ASSERT_TRUE(frontend.load((other.dir() / "T-1.ROM").string())) << frontend.log();
    frontend.run(10);
    std::vector<uint8_t> refused = frontend.serialize();
    load_board_test();
    frontend.run(10);
    if (GetParam().spoil != nullptr) {
        refused = frontend.serialize();
        GetParam().spoil(refused);
    }
    const std::vector<uint8_t> before = frontend.serialize();
    EXPECT_FALSE(frontend.unserialize(refused));
    EXPECT_TRUE(frontend.serialize() == before);
    EXPECT_NE(frontend.log().find("the state was refused"), std::string::npos) << frontend.log();
}

INSTANTIATE_TEST_SUITE_P(
    States, RefusedStates,
    ::testing::Values(RefusalCase{"FromAnotherRomSet", nullptr},
                      RefusalCase{"WithOneByteDamaged", [](std::vector<uint8_t>& s) { s[1000] ^= 0x40; }},
                      RefusalCase{"OneByteShort", [](std::vector<uint8_t>& s) { s.pop_back(); }},
                      RefusalCase{"Empty", [](std::vector<uint8_t>& s) { s.clear(); }}),
    case_name);

// Buffers a frontend should not hand over: refused, the machine as it was.
struct BufferCase {
    const char* name;
    bool (*use)(CoreFrontend& frontend, std::size_t state_size);
};

class UnfitBuffers : public CoreTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(UnfitBuffers, AreRefusedAndChangeNothing) {
    load_board_test();
    frontend.run(10);
    const std::vector<uint8_t> before = frontend.serialize();
    EXPECT_FALSE(GetParam().use(frontend, before.size()));
    EXPECT_TRUE(frontend.serialize() == before);
}

INSTANTIATE_TEST_SUITE_P(
    States, UnfitBuffers,
    ::testing::Values(
        BufferCase{"NoneToSaveInto", [](CoreFrontend& f, std::size_t size) { return f.serialize_into(nullptr, size); }},
        BufferCase{"OneByteShortToSaveInto",
                   [](CoreFrontend& f, std::size_t size) {
                       std::vector<uint8_t> buffer(size - 1);
                       return f.serialize_into(buffer.data(), buffer.size());
                   }},
        BufferCase{"NoneOfNoBytesToLoad", [](CoreFrontend& f, std::size_t) { return f.unserialize_from(nullptr, 0); }},
        BufferCase{"NoneOfAStatesBytesToLoad",
                   [](CoreFrontend& f, std::size_t size) { return f.unserialize_from(nullptr, size); }}),
    case_name);

// A frontend may call the entry points before it loads anything: none runs
// the machine, shows a frame or hands out a state or memory, and the load
// after them starts the machine as ever, with a state of the size given.
TEST_F(CoreTest, EntryPointsBeforeALoadDoNothing) {
    std::vector<uint8_t> buffer(frontend.serialize_size());
    frontend.run(3);
    frontend.reset();
    EXPECT_FALSE(frontend.serialize_into(buffer.data(), buffer.size()));
    EXPECT_FALSE(frontend.unserialize_from(buffer.data(), buffer.size()));
    EXPECT_EQ(frontend.system_ram(), nullptr);
    EXPECT_EQ(frontend.system_ram_size(), 0u);
    EXPECT_EQ(frontend.frame().width, 0u);
    load_board_test();
    EXPECT_EQ(frontend.serialize_size(), buffer.size());
    frontend.run(PASSES);
    EXPECT_EQ(difference(frontend.frame(), plain_headless_picture()), "");
}

// A frontend that loads again without unloading: each load replaces the
// one before, whose memory is given back (a load holds over a megabyte).
TEST_F(CoreTest, ALoadOverALoadedOneReplacesIt) {
    constexpr std::size_t LOADS = 4, LEFT_OVER_BOUND = 256 * 1024;
    RomFixture other;
    install_idle_program(other);
    other.write();
    load_board_test();
    frontend.run(10);
    const std::size_t held = heap_in_use();
    for (std::size_t load = 0; load < LOADS; ++load) {
        ASSERT_TRUE(frontend.load_over((other.dir() / "T-1.ROM").string())) << frontend.log();
        ASSERT_TRUE(frontend.load_over(BOARD_TEST_ROM)) << frontend.log();
    }
    EXPECT_LT(heap_in_use(), held + LEFT_OVER_BOUND);
    frontend.run(PASSES);
    EXPECT_EQ(difference(frontend.frame(), plain_headless_picture()), "");
}

// In the core the frontend pauses, not the machine: a state the runner saved
// paused, with P through its key script, runs on once loaded. The processor
// ran passes 1 to 3 before the pause, and goes on from there.
TEST_F(CoreTest, AStateSavedPausedRunsOnOnceLoaded) {
    const auto keys = scratch_file("pause.keys"), saved = scratch_file("paused.state");
    std::ofstream(keys) << "3 P\n6\n";
    headless_picture(20, "--keys '" + keys.string() + "' --save-state '" + saved.string() + "'");
    const std::vector<uint8_t> state = test_support::read_bytes(saved);
    std::filesystem::remove(keys);
    std::filesystem::remove(saved);
    ASSERT_EQ(state.size(), MACHINE_STATE_BYTES);
    ASSERT_EQ(state[test_support::STATE_PAUSED_AT], 1);
    load_board_test();
    ASSERT_TRUE(frontend.unserialize(state)) << frontend.log();
    const int counted = frames_counted(frontend.system_ram());
    frontend.run(5);
    EXPECT_EQ(frames_counted(frontend.system_ram()) - counted, 5);
    frontend.run(PASSES - 3 - 5);
    EXPECT_EQ(difference(frontend.frame(), plain_headless_picture()), "");
}

// A state holds the frame skip and the background switch it was saved
// with; loaded, the options the frontend has now apply.
struct SavedOptionsCase {
    const char* name;
    const char* passes;
    const char* background;
};

class StatesSavedUnderOtherOptions : public CoreTest, public ::testing::WithParamInterface<SavedOptionsCase> {};

TEST_P(StatesSavedUnderOtherOptions, RunWithTheOptionsOfNow) {
    frontend.set_option("torvex_passes", GetParam().passes);
    frontend.set_option("torvex_background", GetParam().background);
    load_board_test();
    const std::vector<uint8_t> state = frontend.serialize();
    frontend.set_option("torvex_passes", "1");
    frontend.set_option("torvex_background", "enabled");
    frontend.run();
    ASSERT_TRUE(frontend.unserialize(state)) << frontend.log();
    frontend.run(PASSES);
    EXPECT_EQ(difference(frontend.frame(), plain_headless_picture()), "");
}

INSTANTIATE_TEST_SUITE_P(Options, StatesSavedUnderOtherOptions,
                         ::testing::Values(SavedOptionsCase{"NinePassesAFrame", "9", "enabled"},
                                           SavedOptionsCase{"WithoutTheBackground", "1", "disabled"}),
                         case_name);

// A ROM set that cannot be loaded fails the load with the program's own
// message on the frontend's screen and in its log, through the extended
// message or the plain one, and leaves nothing in the way of the next load.
struct LoadFailureCase {
    const char* name;
    void (*spoil)(RomFixture& roms);
    const char* said;
    unsigned message_version;
};

class LoadFailures : public ::testing::TestWithParam<LoadFailureCase> {};

TEST_P(LoadFailures, AreTheProgramsMessagesOnTheScreenAndInTheLog) {
    CoreFrontend frontend(TORVEX_LIBRETRO_CORE, {.message_version = GetParam().message_version});
    ASSERT_TRUE(frontend.opened()) << frontend.open_error();
    RomFixture roms;
    install_idle_program(roms);
    GetParam().spoil(roms);
    roms.write();
    EXPECT_FALSE(frontend.load((roms.dir() / "T-1.ROM").string()));
    EXPECT_NE(frontend.log().find(GetParam().said), std::string::npos) << frontend.log();
    ASSERT_EQ(frontend.messages().size(), 1u);
    EXPECT_NE(frontend.messages()[0].find(GetParam().said), std::string::npos) << frontend.messages()[0];
    EXPECT_FALSE(frontend.messages()[0].ends_with("\n"));
    EXPECT_EQ(frontend.system_ram(), nullptr);
    ASSERT_TRUE(frontend.load(BOARD_TEST_ROM)) << frontend.log();
    frontend.run(PASSES);
    EXPECT_EQ(difference(frontend.frame(), plain_headless_picture()), "");
    EXPECT_EQ(frontend.messages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    RomSets, LoadFailures,
    ::testing::Values(
        LoadFailureCase{"AMissingFile", [](RomFixture& r) { r.remove_file(5); }, "No se encontraron", 1},
        LoadFailureCase{"AMissingFileWithPlainMessages", [](RomFixture& r) { r.remove_file(5); }, "T-5.ROM", 0},
        LoadFailureCase{"AShortProgramRom", [](RomFixture& r) { r.image(2).resize(100); }, "T-2.ROM: 100 bytes", 1}),
    case_name);

// The program's messages in the log are in the language of the host's
// locale, which a host such as RetroArch takes from the environment at its
// start: here English, through LANGUAGE, for the load alone.
TEST_F(CoreTest, LoadFailureIsToldInTheLanguageOfTheHostsLocale) {
    RomFixture roms;
    install_idle_program(roms);
    roms.remove_file(5);
    roms.write();
    const char* language = std::getenv("LANGUAGE");
    const std::string language_before = language == nullptr ? "" : language;
    const std::string messages_before = std::setlocale(LC_MESSAGES, nullptr);
    setenv("LANGUAGE", "en", 1);
    ASSERT_NE(std::setlocale(LC_MESSAGES, "C.UTF-8"), nullptr);
    const bool loaded = frontend.load((roms.dir() / "T-1.ROM").string());
    std::setlocale(LC_MESSAGES, messages_before.c_str());
    if (language == nullptr) {
        unsetenv("LANGUAGE");
    } else {
        setenv("LANGUAGE", language_before.c_str(), 1);
    }
    EXPECT_FALSE(loaded);
    EXPECT_NE(frontend.log().find(test_support::english(TEXT_ROM_NOT_FOUND.spanish)), std::string::npos)
        << frontend.log();
    EXPECT_EQ(frontend.log().find(TEXT_ROM_NOT_FOUND.spanish), std::string::npos) << frontend.log();
}

// The fixed-area program of the idle set, its frame interrupt counting at
// 0x0020 and reaching a byte without a routine (0x01) at its third count.
void install_stopping_program(RomFixture& roms) {
    install_idle_program(roms);
    // $8200: INC $0020 / LDA $0020 / CMPA #3 / BNE $820B / FCB $01 / $820B: RTI
    roms.program(0x8200, {0x7C, 0x00, 0x20, 0xB6, 0x00, 0x20, 0x81, 0x03, 0x26, 0x01, 0x01, 0x3B});
}

TEST_F(CoreTest, AFatalStopIsAMessageOverTheLastPicture) {
    RomFixture roms;
    install_stopping_program(roms);
    roms.write();
    ASSERT_TRUE(frontend.load((roms.dir() / "T-1.ROM").string())) << frontend.log();
    frontend.run(2);
    const Frame last = frontend.frame();
    ASSERT_TRUE(frontend.messages().empty());
    frontend.run(5);
    ASSERT_EQ(frontend.messages().size(), 1u);
    EXPECT_TRUE(frontend.messages()[0].starts_with("Op ilegal = 1\nA=")) << frontend.messages()[0];
    EXPECT_NE(frontend.log().find("Op ilegal = 1"), std::string::npos) << frontend.log();
    EXPECT_TRUE(frontend.frame() == last);
    EXPECT_EQ(frontend.system_ram()[0x0020], 3);
    // The reset starts the machine again; its first pass takes no interrupt,
    // the reset having masked it.
    frontend.reset();
    frontend.run(2);
    EXPECT_EQ(frontend.system_ram()[0x0020], 4);
    EXPECT_EQ(frontend.messages().size(), 1u);
}

TEST_F(CoreTest, SystemRamIsTheMachinesMemoryImage) {
    const uint16_t frames = test_support::read_boardtest_symbols().at("FRAMES");
    load_board_test();
    ASSERT_EQ(frontend.system_ram_size(), 65536u);
    uint8_t* ram = frontend.system_ram();
    frontend.run(10);
    const int counted = frames_counted(ram);
    frontend.run(5);
    EXPECT_EQ(frames_counted(ram) - counted, 5);
    // A byte written there is the machine's: its count goes on from it.
    ram[frames] = 0x12;
    ram[frames + 1] = 0x00;
    frontend.run();
    EXPECT_EQ(frames_counted(ram), 0x1201);
}

// The cheat menu's calls, then frames: the board test's frame counter
// ($0040, big-endian) held at $1234, or counting on.
struct CheatCall {
    enum { Set, Reset } call;
    unsigned index = 0;
    bool enabled = true;
    const char* code = "";
};

struct CheatMenuCase {
    const char* name;
    std::vector<CheatCall> calls;
    bool held;
    std::string logged;  // what the log holds of a refused code
};

class CheatMenu : public CoreTest, public ::testing::WithParamInterface<CheatMenuCase> {};

TEST_P(CheatMenu, HoldsTheFrameCounterWhileItsCodesAreEnabled) {
    const CheatMenuCase& c = GetParam();
    ASSERT_EQ(test_support::read_boardtest_symbols().at("FRAMES"), 0x0040);
    load_board_test();
    const uint8_t* ram = frontend.system_ram();
    frontend.run(10);
    for (const CheatCall& call : c.calls) {
        if (call.call == CheatCall::Set)
            frontend.set_cheat(call.index, call.enabled, call.code);
        else
            frontend.reset_cheats();
    }
    frontend.run(5);
    const int counted = frames_counted(ram);
    frontend.run(5);
    if (c.held) {
        EXPECT_EQ(counted, 0x1234);
        EXPECT_EQ(frames_counted(ram), 0x1234);
    } else {
        EXPECT_EQ(frames_counted(ram) - counted, 5);
    }
    EXPECT_NE(frontend.log().find(c.logged), std::string::npos) << frontend.log();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CheatMenu,
    ::testing::Values(
        CheatMenuCase{"OneCodeOfTwoCheats", {{CheatCall::Set, 0, true, "0040 12+0041 34"}}, true, ""},
        CheatMenuCase{"LinesOfACode", {{CheatCall::Set, 0, true, "$0040 $12\n$0041 $34\n"}}, true, ""},
        CheatMenuCase{"CodesOfTwoIndices",
                      {{CheatCall::Set, 3, true, "0041 34"}, {CheatCall::Set, 1, true, "0040 12"}}, true, ""},
        CheatMenuCase{"ComparedCode", {{CheatCall::Set, 0, true, "0040 12 IF 0046 == 00 + 0041 34 IF 0046 == 00"}},
                      true, ""},
        CheatMenuCase{"DisabledCode", {{CheatCall::Set, 0, false, "0040 12+0041 34"}}, false, ""},
        CheatMenuCase{"CodeDisabledAgain",
                      {{CheatCall::Set, 0, true, "0040 12+0041 34"}, {CheatCall::Set, 0, false, "0040 12+0041 34"}},
                      false, ""},
        CheatMenuCase{"CodesReset", {{CheatCall::Set, 0, true, "0040 12+0041 34"}, {CheatCall::Reset}}, false, ""},
        CheatMenuCase{"RefusedCodeInPlaceOfAGoodOne",
                      {{CheatCall::Set, 2, true, "0040 12+0041 34"}, {CheatCall::Set, 2, true, "0040 12+0041 123"}},
                      false, "torvex_libretro: cheat 2 was refused: '123' is not a value ($00 to $FF)\n"}),
    case_name);

// The core's whole life in a host, loads that fail and a fatal stop among
// it, with standard output caught in a file.
TEST(CoreInAHost, WritesNothingOnStandardOutput) {
    const auto caught = scratch_file("stdout");
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    std::FILE* file = std::fopen(caught.c_str(), "w");
    ASSERT_NE(file, nullptr);
    dup2(fileno(file), STDOUT_FILENO);
    bool opened = false;
    {
        RomFixture missing, stopping;
        install_stopping_program(stopping);
        missing.remove_file(3);
        missing.write();
        stopping.write();
        CoreFrontend frontend(TORVEX_LIBRETRO_CORE);
        opened = frontend.opened();
        if (opened) {
            frontend.load((missing.dir() / "T-1.ROM").string());
            frontend.load((stopping.dir() / "T-1.ROM").string());
            frontend.run(5);
            frontend.load(BOARD_TEST_ROM);
            frontend.run(5);
            frontend.unserialize({1, 2, 3});
        }
    }
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(file);
    const auto written = std::filesystem::file_size(caught);
    std::filesystem::remove(caught);
    ASSERT_TRUE(opened);
    EXPECT_EQ(written, 0u);
}

// What the process holds: its signal handlers, its threads and whether the
// core and the window's graphics library are mapped.
struct HostTraces {
    std::vector<void*> handlers;
    std::size_t threads = 0;
    bool core_mapped = false, library_mapped = false;
    bool operator==(const HostTraces&) const = default;
};

HostTraces host_traces() {
    HostTraces traces;
    for (int number = 1; number < SIGRTMIN; ++number) {
        struct sigaction action {};
        sigaction(number, nullptr, &action);
        traces.handlers.push_back(reinterpret_cast<void*>(action.sa_handler));
    }
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++traces.threads;
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    traces.core_mapped = text.str().find("torvex_libretro.so") != std::string::npos;
    traces.library_mapped = text.str().find("liballeg") != std::string::npos;
    return traces;
}

TEST(CoreInAHost, LoadsTwiceAndLeavesNothingBehindWhenUnloaded) {
    const HostTraces before = host_traces();
    ASSERT_FALSE(before.core_mapped);
    {
        CoreFrontend frontend(TORVEX_LIBRETRO_CORE);
        ASSERT_TRUE(frontend.opened()) << frontend.open_error();
        ASSERT_TRUE(frontend.load(BOARD_TEST_ROM)) << frontend.log();
        frontend.run(PASSES);
        frontend.unload();
        ASSERT_TRUE(frontend.load(BOARD_TEST_ROM)) << frontend.log();
        frontend.run(PASSES);
        EXPECT_EQ(difference(frontend.frame(), plain_headless_picture()), "");
        const HostTraces running = host_traces();
        EXPECT_TRUE(running.core_mapped);
        // The core draws without the window's graphics library.
        EXPECT_FALSE(running.library_mapped);
    }
    EXPECT_TRUE(host_traces() == before);
}

// A host that runs ahead loads a second copy of the core, from a path of
// its own, beside the first: either may end while the other goes on.
struct TwoCopiesCase {
    const char* name;
    bool copy_ends_first;
};

class TwoCopiesOfTheCore : public ::testing::TestWithParam<TwoCopiesCase> {};

TEST_P(TwoCopiesOfTheCore, RunSideBySideAndEndInEitherOrder) {
    const auto copy = scratch_file("torvex_libretro.so");
    std::filesystem::copy_file(TORVEX_LIBRETRO_CORE, copy);
    const HostTraces before = host_traces();
    {
        auto original = std::make_unique<CoreFrontend>(TORVEX_LIBRETRO_CORE);
        auto second = std::make_unique<CoreFrontend>(copy.string());
        // Mapped now, the copy needs its file no more.
        std::filesystem::remove(copy);
        ASSERT_TRUE(original->opened()) << original->open_error();
        ASSERT_TRUE(second->opened()) << second->open_error();
        ASSERT_TRUE(original->load(BOARD_TEST_ROM)) << original->log();
        ASSERT_TRUE(second->load(BOARD_TEST_ROM)) << second->log();
        original->run(PASSES / 2);
        second->run(PASSES / 2);
        std::unique_ptr<CoreFrontend>& staying = GetParam().copy_ends_first ? original : second;
        (GetParam().copy_ends_first ? second : original).reset();
        staying->run(PASSES / 2);
        EXPECT_EQ(difference(staying->frame(), plain_headless_picture()), "");
    }
    EXPECT_TRUE(host_traces() == before);
}

INSTANTIATE_TEST_SUITE_P(Host, TwoCopiesOfTheCore,
                         ::testing::Values(TwoCopiesCase{"TheCopyEndsFirst", true},
                                           TwoCopiesCase{"TheOriginalEndsFirst", false}),
                         case_name);

}  // namespace
}  // namespace libretro_core_test
