// A key script typed into the page as real key events, between its passes,
// reaches the input bytes as the runner's --keys does: the memory images
// after the run are the same byte for byte. So do the joysticks' inputs of a
// script pressed on gamepads of the standard mapping.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pageMemory, startSession } from './browser_session.mjs';
import { bytesDifference } from './differences.mjs';
import { runHeadless } from './headless_runner.mjs';
import { STAND_IN_GAMEPADS, playKeyScript, readKeyScript } from './key_script.mjs';

const SCRIPTS = [
    {
        name: 'the controls one after another',
        passes: 300,
        keys: '1 RIGHT\n30 RIGHT UP\n60 UP\n61 DOWN\n90 LEFT\n120 ALT\n150 CTRL\n180 ALT CTRL LEFT\n210\n',
    },
    {
        name: 'the board keys and the switch, held and let go on neighbouring passes',
        passes: 240,
        keys: '5 1\n6\n7 2\n8 3 4\n40 T\n41\n42 T\n100 1 2 3 4 T\n101\n239 2 4\n',
    },
    {
        name: 'every board key but 2 (Alt and 2 are the background key) held to the last pass',
        passes: 200,
        keys: '2 1 3 4 T LEFT RIGHT UP DOWN ALT CTRL\n',
    },
    {
        name: 'both gamepads, the D-pad and the buttons',
        passes: 240,
        keys: '1 JOY1_LEFT JOY1_B1\n40 JOY1_RIGHT JOY1_B2\n80 JOY1_UP JOY2_DOWN JOY2_B1\n120\n'
            + '160 JOY2_LEFT JOY2_B2 JOY1_DOWN\n230 JOY1_B1 JOY2_UP\n',
    },
    {
        name: 'keys and a gamepad together',
        passes: 200,
        keys: '1 RIGHT JOY2_RIGHT\n50 ALT JOY1_B2\n51 CTRL JOY2_B1\n150 JOY1_LEFT 3\n',
    },
];

let session;
before(async () => { session = await startSession(STAND_IN_GAMEPADS); });
after(async () => { await session?.close(); });

for (const script of SCRIPTS) {
    test(`a key script of ${script.name} leaves the memory the runner's --keys leaves`, async () => {
        const reference = await runHeadless({ frames: script.passes, keys: script.keys });
        const untouched = await runHeadless({ frames: script.passes });
        assert.notEqual(bytesDifference(reference.memory, untouched.memory), null, 'the script reaches the memory');
        const page = await session.open();
        assert.equal(await playKeyScript(page, readKeyScript(script.keys), script.passes), script.passes);
        assert.equal(bytesDifference(await pageMemory(page), reference.memory), null);
        await page.close();
    });
}
