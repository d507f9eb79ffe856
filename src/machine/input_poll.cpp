#include "machine/input_poll.hpp"

#include "cpu/cpu.hpp"
#include "machine/frame_loop.hpp"
#include "machine/input_bytes.hpp"

namespace {

struct FrameSkipKey {
    uint8_t scan_code;
    int32_t frame_skip;
};

// Tested in this order, so the last one held wins.
constexpr FrameSkipKey FRAME_SKIP_KEYS[] = {{SCAN_F1, 1}, {SCAN_F2, 3}, {SCAN_F3, 5}, {SCAN_F4, 9}};

// The emulation stands still while the key is held; the timer goes on.
void wait_for_release(const InputPollIo& io, uint8_t scan_code) {
    while (io.key_down(scan_code)) io.wait_a_moment();
}

}  // namespace

bool poll_input(const InputPollIo& io) {
    if (io.key_down(SCAN_ESC)) return false;
    if (io.key_down(SCAN_KEYPAD_PLUS) && !io.alt_held() && frame_skip < FRAME_SKIP_MAX) ++frame_skip;
    if (io.key_down(SCAN_KEYPAD_MINUS) && !io.alt_held() && frame_skip > FRAME_SKIP_KEYPAD_MIN) --frame_skip;
    for (const FrameSkipKey& k : FRAME_SKIP_KEYS) {
        if (io.key_down(k.scan_code)) frame_skip = k.frame_skip;
    }
    write_switch_byte(io.key_down(SCAN_T));
    if (io.key_down(SCAN_P)) {
        wait_for_release(io, SCAN_P);
        paused = !paused;
    }
    if (io.key_down(SCAN_R)) cpu_reset();
    if (io.alt_held() && io.key_down(SCAN_2)) {
        wait_for_release(io, SCAN_2);
        layer_enabled = !layer_enabled;
    }
    if (io.key_down(SCAN_F5)) io.save_snapshot();
    if (io.key_down(SCAN_F6)) io.load_snapshot();

    InputState input;
    input.key1 = io.key_down(SCAN_1);
    input.key2 = io.key_down(SCAN_2);
    input.key3 = io.key_down(SCAN_3);
    input.key4 = io.key_down(SCAN_4);
    const JoystickState joystick = io.poll_joystick();
    input.left = io.key_down(SCAN_LEFT);
    input.right = io.key_down(SCAN_RIGHT);
    input.up = io.key_down(SCAN_UP);
    input.down = io.key_down(SCAN_DOWN);
    input.alt = io.alt_held();
    input.ctrl = io.ctrl_held();
    input.joy_left = joystick.left;
    input.joy_right = joystick.right;
    input.joy_up = joystick.up;
    input.joy_down = joystick.down;
    input.joy_button1 = joystick.button1;
    input.joy_button2 = joystick.button2;
    write_control_bytes(input);

    if (io.key_down(SCAN_S)) io.take_screenshot();
    return true;
}
