// A key script typed into the page as real key events, between its passes,
// reaches the input bytes as the runner's --keys does: the memory images
// after the run are the same byte for byte, and so are the pictures. So do
// the joysticks' inputs of a script pressed on gamepads of the standard
// mapping, and the hot keys acted on when released, whose waits take the
// polls they take in the runner.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasPicture, pageMemory, startSession } from './browser_session.mjs';
import { bytesDifference, pictureDifference } from './differences.mjs';
import { runHeadless } from './headless_runner.mjs';
import { STAND_IN_GAMEPADS, playKeyScript, readKeyScript } from './key_script.mjs';

// Each script: the runner's polls (its --frames with --keys) and the passes
// they run (a poll of a wait for a release runs none).
const SCRIPTS = [
    {
        name: 'the controls one after another',
        polls: 300,
        passes: 300,
        keys: '1 RIGHT\n30 RIGHT UP\n60 UP\n61 DOWN\n90 LEFT\n120 ALT\n150 CTRL\n180 ALT CTRL LEFT\n210\n',
    },
    {
        name: 'the board keys and the switch, held and let go on neighbouring passes',
        polls: 240,
        passes: 240,
        keys: '5 1\n6\n7 2\n8 3 4\n40 T\n41\n42 T\n100 1 2 3 4 T\n101\n239 2 4\n',
    },
    {
        name: 'every board key but 2 (Alt and 2 are the background key) held to the last pass',
        polls: 200,
        passes: 200,
        keys: '2 1 3 4 T LEFT RIGHT UP DOWN ALT CTRL\n',
    },
    {
        name: 'both gamepads, the D-pad and the buttons',
        polls: 240,
        passes: 240,
        keys: '1 JOY1_LEFT JOY1_B1\n40 JOY1_RIGHT JOY1_B2\n80 JOY1_UP JOY2_DOWN JOY2_B1\n120\n'
            + '160 JOY2_LEFT JOY2_B2 JOY1_DOWN\n230 JOY1_B1 JOY2_UP\n',
    },
    {
        name: 'keys and a gamepad together',
        polls: 200,
        passes: 200,
        keys: '1 RIGHT JOY2_RIGHT\n50 ALT JOY1_B2\n51 CTRL JOY2_B1\n150 JOY1_LEFT 3\n',
    },
    {
        name: 'a pause typed with P, let go, and typed again with a control held',
        polls: 240,
        passes: 236,
        keys: '50 P\n51\n100 P RIGHT\n103 RIGHT\n150\n',
    },
    {
        name: 'the background typed with Alt+2, then frame advances with N while paused',
        polls: 240,
        passes: 236,
        keys: '1 ALT 2\n2\n10 P\n11\n20 N\n21\n30 N\n31\n',
    },
];

let session;
before(async () => { session = await startSession(STAND_IN_GAMEPADS); });
after(async () => { await session?.close(); });

for (const script of SCRIPTS) {
    test(`a key script of ${script.name} leaves the memory and the picture the runner's --keys leaves`, async () => {
        const reference = await runHeadless({ frames: script.polls, keys: script.keys });
        const untouched = await runHeadless({ frames: script.polls });
        assert.notDeepEqual([bytesDifference(reference.memory, untouched.memory),
            pictureDifference(reference.picture, untouched.picture)], [null, null], 'the script changes the run');
        const page = await session.open();
        assert.equal(await playKeyScript(page, readKeyScript(script.keys), script.polls), script.passes);
        assert.equal(bytesDifference(await pageMemory(page), reference.memory), null);
        assert.equal(pictureDifference(await canvasPicture(page), reference.picture), null);
        await page.close();
    });
}
