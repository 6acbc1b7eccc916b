// The web build in real headless Chromium, driven over the DevTools protocol with node's own
// WebSocket: it serves the build on 127.0.0.1, waits for the main menu, taps play like a
// finger, lets the bot play a level (?autoplay=1&seed=1), checks the result line and the
// frame, then reloads and checks that the coins were kept in IndexedDB. Prints the figures
// (first frame, frame time, download size) and one closing "N passed, N failed" line.
//   node --experimental-websocket tests/web/browser_test.mjs BUILD_DIR OUT_DIR
// OUT_DIR receives web-menu.png, web-run.png and browser-test.log.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {changedShare, decodePng, frameVariety} from './png.mjs';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: browser_test.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
if (typeof WebSocket !== 'function') {
  console.error('browser test: this node has no WebSocket (run it with --experimental-websocket)');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const here = path.dirname(new URL(import.meta.url).pathname);
const logLines = [];
const note = (text) => {
  console.log(text);
  logLines.push(text);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const children = [];

// Starts a program whose first matching output line we wait for; it is stopped by its PID.
function start(command, args, readyPattern, what) {
  const child = spawn(command, args, {stdio: ['ignore', 'pipe', 'pipe']});
  children.push(child);
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`${what} did not start in 30 s:\n${seen}`)), 30000);
    const look = (chunk) => {
      seen += chunk;
      const match = seen.match(readyPattern);
      if (match) {
        clearTimeout(timer);
        resolve({child, match});
      }
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', (code) => reject(new Error(`${what} exited with ${code}:\n${seen}`)));
  });
}

function stopAll() {
  for (const child of children) {
    if (child.exitCode === null && child.signalCode === null) {
      try {
        process.kill(child.pid, 'SIGTERM');
      } catch {
        // already gone
      }
    }
  }
}

// One DevTools session on the page: commands by id, events to listeners.
class DevTools {
  constructor(url) {
    this.socket = new WebSocket(url);
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.waiting.has(message.id)) {
        const {resolve, reject} = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error)
          reject(new Error(JSON.stringify(message.error)));
        else
          resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners)
          listener(message);
      }
    };
    this.opened = new Promise((resolve, reject) => {
      this.socket.onopen = resolve;
      this.socket.onerror = () => reject(new Error(`cannot open ${url}`));
    });
  }
  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({id, method, params}));
    return new Promise((resolve, reject) => this.waiting.set(id, {resolve, reject}));
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (result.exceptionDetails)
      throw new Error(`page threw: ${result.exceptionDetails.text} ${JSON.stringify(result.exceptionDetails.exception || {})}`);
    return result.result.value;
  }
  close() {
    this.socket.close();
  }
}

// The console of the page, line by line, with a way to wait for a line.
class Console {
  constructor(devtools) {
    this.lines = [];
    this.errors = [];
    devtools.listeners.push((message) => {
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.lines.push(text);
        logLines.push(`[console.${message.params.type}] ${text}`);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const d = message.params.exceptionDetails;
        const text = `${d.text} ${d.exception?.description ?? ''}`;
        this.errors.push(text);
        logLines.push(`[exception] ${text}`);
      }
    });
  }
  mark() {
    return this.lines.length;
  }
  async waitFor(pattern, from, seconds, what) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      for (let i = from; i < this.lines.length; ++i) {
        const match = this.lines[i].match(pattern);
        if (match)
          return match;
      }
      if (this.errors.length)
        throw new Error(`the page threw while waiting for ${what}: ${this.errors.join('; ')}`);
      if (Date.now() > deadline)
        throw new Error(`no ${what} in ${seconds} s; the console said:\n${this.lines.slice(from).join('\n')}`);
      await sleep(100);
    }
  }
  since(from) {
    return this.lines.slice(from);
  }
}

const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    note(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push(false);
    note(`FAIL ${name}: ${error.message}`);
    throw error;
  }
}

async function screenshot(devtools, name) {
  const shot = await devtools.send('Page.captureScreenshot', {format: 'png'});
  const file = Buffer.from(shot.data, 'base64');
  if (name)
    fs.writeFileSync(path.join(outDir, name), file);
  return decodePng(file);
}

function expectPicture(image, what) {
  const variety = frameVariety(image);
  note(`  ${what}: ${image.width}x${image.height}, ${variety.colours} colours, commonest ${(variety.commonestShare * 100).toFixed(1)} %`);
  if (variety.colours < 32 || variety.commonestShare > 0.85)
    throw new Error(`${what} is nearly one flat colour (${variety.colours} colours, commonest ${(variety.commonestShare * 100).toFixed(1)} %)`);
}

async function open(devtools, url) {
  await devtools.send('Page.navigate', {url});
}

// The level lines the bot prints (app/autoplay_report.cpp).
function levelLines(lines) {
  return lines.filter((l) => l.startsWith('{"level"')).map((l) => JSON.parse(l));
}

async function main() {
  for (const file of ['index.html', 'fortune-sprint.js', 'fortune-sprint.wasm', 'fortune-sprint.data']) {
    if (!fs.existsSync(path.join(buildDir, file)))
      throw new Error(`${path.join(buildDir, file)} is missing: build the web preset first`);
  }
  let download = 0;
  for (const file of ['fortune-sprint.js', 'fortune-sprint.wasm', 'fortune-sprint.data'])
    download += zlib.gzipSync(fs.readFileSync(path.join(buildDir, file)), {level: 9}).length;
  note(`download: ${(download / 1048576).toFixed(2)} MB gzip (wasm + js + data)`);

  const server = await start('python3', [path.join(here, '..', '..', 'scripts', 'web', 'serve.py'), buildDir, '0'],
    /serving (http:\/\/127\.0\.0\.1:\d+\/)/, 'the web server');
  const base = server.match[1];
  note(`server pid ${server.child.pid} at ${base}`);

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fortune-sprint-chromium-'));
  const browser = await start('chromium', [
    '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--window-size=540,960', '--no-first-run', '--no-default-browser-check', '--disable-extensions',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
    '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', 'about:blank',
  ], /DevTools listening on (ws:\/\/127\.0\.0\.1:(\d+)\/\S+)/, 'chromium');
  note(`chromium pid ${browser.child.pid}`);
  const targets = await (await fetch(`http://127.0.0.1:${browser.match[2]}/json/list`)).json();
  const page = targets.find((t) => t.type === 'page');
  const devtools = new DevTools(page.webSocketDebuggerUrl);
  await devtools.opened;
  const pageConsole = new Console(devtools);
  await devtools.send('Runtime.enable');
  await devtools.send('Page.enable');
  // A phone's portrait screen: headless Chromium's window of 540x960 leaves a shorter page.
  await devtools.send('Emulation.setDeviceMetricsOverride',
                      {width: 540, height: 960, deviceScaleFactor: 1, mobile: true});
  await devtools.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});

  // A finger on the page, at a point of the 1080-wide reference layout the screens are
  // authored in (match width): `fromCentre` or from the bottom centre, y up.
  let viewport;
  const tap = async ({x, y, from}) => {
    const scale = viewport.width / 1080;
    const point = {
      x: Math.round(viewport.width / 2 + x * scale),
      y: Math.round((from === 'centre' ? viewport.height / 2 : viewport.height) - y * scale),
    };
    await devtools.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
    await sleep(80);
    await devtools.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    note(`  tapped ${point.x},${point.y}`);
  };

  let menu;
  await check('the main menu appears and takes a tap on the privacy question', async () => {
    const from = pageConsole.mark();
    await open(devtools, `${base}index.html`);
    const first = await pageConsole.waitFor(/first frame drawn (\d+) ms/, from, 60, 'first frame');
    note(`  first frame of the menu: ${first[1]} ms after the page began to load`);
    viewport = await devtools.evaluate('({width: innerWidth, height: innerHeight})');
    await sleep(1500);  // the menu's entrance animations
    const asked = await screenshot(devtools, null);
    expectPicture(asked, 'menu frame with the privacy question');
    // "Accept" on the privacy popup (services' ConsentPopup: the panel's lower right).
    await tap({x: 205, y: -270, from: 'centre'});
    await sleep(1000);
    menu = await screenshot(devtools, 'web-menu.png');
    expectPicture(menu, 'menu frame');
    const share = changedShare(asked, menu);
    note(`  ${(share * 100).toFixed(1)} % of the screen changed once the question was answered`);
    if (share < 0.1)
      throw new Error(`the privacy question stayed after the tap (${(share * 100).toFixed(1)} % changed)`);
  });

  await check('a tap on play starts a run', async () => {
    // The main menu's play button: bottom centre, 330..520 up the reference height.
    await tap({x: 0, y: 425, from: 'bottom'});
    await sleep(2500);
    const after = await screenshot(devtools, null);
    const share = changedShare(menu, after);
    note(`  ${(share * 100).toFixed(1)} % of the screen changed after the tap`);
    if (share < 0.2)
      throw new Error(`the screen hardly changed after tapping play (${(share * 100).toFixed(1)} %)`);
  });

  let firstRun;
  await check('the bot plays a level and the result is shown', async () => {
    const from = pageConsole.mark();
    await open(devtools, `${base}index.html?autoplay=1&seed=1&stats=1`);
    await pageConsole.waitFor(/first frame drawn/, from, 60, 'first frame');
    await pageConsole.waitFor(/^fps /, from, 30, 'frame statistics');
    await sleep(6000);  // into the run
    const run = await screenshot(devtools, 'web-run.png');
    expectPicture(run, 'run frame');
    await pageConsole.waitFor(/^\{"summary":true/, from, 240, 'autoplay summary');
    const levels = levelLines(pageConsole.since(from));
    if (levels.length !== 1 || !['won', 'lost'].includes(levels[0].result))
      throw new Error(`expected one won or lost level, got ${JSON.stringify(levels)}`);
    firstRun = levels[0];
    note(`  level ${firstRun.level}: ${firstRun.result}, ${firstRun.banked} coins banked, ${firstRun.coins} coins, ${firstRun.seconds} s`);
    const stats = pageConsole.since(from).map((l) => l.match(/^fps ([\d.]+)\s+frame cpu ([\d.]+) ms/)).filter(Boolean);
    const fps = stats.map((m) => Number(m[1])).sort((a, b) => a - b);
    const cpu = stats.map((m) => Number(m[2])).sort((a, b) => a - b);
    const median = (list) => list[Math.floor(list.length / 2)];
    note(`  frame pace in the level: median ${median(fps)} fps (${(1000 / median(fps)).toFixed(1)} ms a frame), ` +
         `game frame cpu median ${median(cpu)} ms, worst ${cpu[cpu.length - 1]} ms over ${stats.length} s`);
  });

  await check('the coins are kept across a reload', async () => {
    const deadline = Date.now() + 20000;
    for (;;) {
      const state = await devtools.evaluate('Module.fsDataState()');
      if (state.copied > 0 && !state.pending)
        break;
      if (Date.now() > deadline)
        throw new Error(`the data never reached IndexedDB (${JSON.stringify(state)})`);
      await sleep(100);
    }
    const from = pageConsole.mark();
    await open(devtools, `${base}index.html?autoplay=1&seed=1`);
    await pageConsole.waitFor(/^\{"summary":true/, from, 240, 'second autoplay summary');
    const levels = levelLines(pageConsole.since(from));
    if (levels.length !== 1)
      throw new Error(`expected one level line, got ${JSON.stringify(levels)}`);
    const second = levels[0];
    // Between the level and its line the bot may have spent in the house and the shop
    // ("bought jogger 1000", "drew chef 2000"): add that back to find the coins it started with.
    const shopSpent = (second.shop ?? [])
      .map((entry) => entry.match(/^(?:bought|drew) .* (\d+)$/))
      .filter(Boolean)
      .reduce((sum, m) => sum + Number(m[1]), 0);
    const before = second.coins - second.banked + (second.houseSpent ?? 0) + shopSpent;
    note(`  after the reload: level ${second.level}, ${before} coins before the run (the first run ended with ${firstRun.coins})`);
    if (before !== firstRun.coins)
      throw new Error(`the player started the second run with ${before} coins, not the ${firstRun.coins} saved`);
  });

  devtools.close();
}

let failed = false;
try {
  await main();
} catch (error) {
  failed = true;
  if (!results.includes(false))
    note(`FAIL browser test: ${error.message}`);
} finally {
  stopAll();
  fs.writeFileSync(path.join(outDir, 'browser-test.log'), logLines.join('\n') + '\n');
}
const passed = results.filter(Boolean).length;
console.log(`browser test: ${passed} passed, ${results.length - passed + (failed && !results.includes(false) ? 1 : 0)} failed`);
process.exit(failed ? 1 : 0);
