// Plays the browser build in Debian's headless Chromium by touch alone, over the DevTools
// protocol (node's built-in WebSocket, or a minimal one below; nothing from npm):
//   level 1 starts; one finger drags the joystick while a second holds the fart button; the
//   level is won (a lost try is played again, within the time); as soon as the win is in
//   IndexedDB the page is reloaded, and the game goes on at level 2.
// The game runs with --coach: its autopilot prints where it would touch and this script
// touches there, so every input reaches the game as a browser touch event. --fixed-step makes
// each frame 1/60 s of game time, so a machine that renders a few frames a second in software
// plays the same level, only slower. Any console error, uncaught exception or "puffgrove:"
// error line fails the run. It prints the time to the first frame, the frame rate and the
// page's own work per frame while level 1 is played.
//
//   node --experimental-websocket web/test/browser-test.mjs build-web
// WIN_TIMEOUT_MS (default 480000) bounds the level; SHOT=PREFIX writes a screenshot every
// SHOT_EVERY ms (default 5000) while it is played; VERBOSE=1 prints every line of the game.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname } from 'node:path';
import { connect } from 'node:net';
import { randomBytes } from 'node:crypto';

const site = process.argv[2] || 'build-web';
const winTimeoutMs = Number(process.env.WIN_TIMEOUT_MS || 480000);
// A phone-shaped page, small: in software rendering each pixel costs.
const width = 270, height = 480;
const started = Date.now();
const log = (...a) => console.log(`[${((Date.now() - started) / 1000).toFixed(1)}s]`, ...a);
const failures = [];
const fail = (why) => { failures.push(why); console.error('FAIL: ' + why); };

// --- a static server for build-web/ ------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml' };
const server = createServer((req, res) => {
  const path = join(site, decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html');
  if (!path.startsWith(site) || !existsSync(path)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
  res.end(readFileSync(path));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const pageUrl = `http://127.0.0.1:${server.address().port}/index.html?args=--coach+--fixed-step`;

// --- Chromium ----------------------------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), 'puffgrove-chromium-'));
const flags = ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--no-default-browser-check', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--mute-audio', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
  '--remote-debugging-port=0', `--window-size=${width},${height}`, 'about:blank'];
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
const chromium = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
const browserWs = await new Promise((ok, no) => {
  let text = '';
  chromium.stderr.on('data', (d) => {
    text += d;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
    if (m) ok(m[1]);
  });
  chromium.on('exit', (code) => no(new Error(`chromium exited (${code}) before DevTools was up:\n${text}`)));
});
const port = new URL(browserWs).port;
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const page = targets.find((t) => t.type === 'page');

// --- DevTools protocol -------------------------------------------------------------------------
// Node 20 has a WebSocket client behind --experimental-websocket; an older node gets this
// minimal one (ws:// text messages, all the protocol needs).
class MiniSocket {
  constructor(url) {
    const u = new URL(url);
    this.socket = connect(Number(u.port), u.hostname, () => {
      this.socket.write(`GET ${u.pathname} HTTP/1.1\r\nHost: ${u.host}\r\nUpgrade: websocket\r\n` +
        `Connection: Upgrade\r\nSec-WebSocket-Key: ${randomBytes(16).toString('base64')}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
    let buffer = Buffer.alloc(0), open = false, parts = [];
    this.socket.on('error', (e) => this.onerror && this.onerror(e));
    this.socket.on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      if (!open) {
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) return;
        buffer = buffer.subarray(end + 4);
        open = true;
        this.onopen && this.onopen();
      }
      for (;;) {
        if (buffer.length < 2) return;
        let length = buffer[1] & 0x7f, at = 2;
        if (length === 126) { if (buffer.length < 4) return; length = buffer.readUInt16BE(2); at = 4; }
        else if (length === 127) { if (buffer.length < 10) return; length = Number(buffer.readBigUInt64BE(2)); at = 10; }
        if (buffer.length < at + length) return;
        const fin = buffer[0] & 0x80, opcode = buffer[0] & 0x0f;
        const payload = buffer.subarray(at, at + length);
        buffer = buffer.subarray(at + length);
        if (opcode === 1 || opcode === 0) {
          parts.push(payload);
          if (fin) { const data = Buffer.concat(parts).toString('utf8'); parts = []; this.onmessage && this.onmessage({ data }); }
        }
      }
    });
  }
  send(text) {
    const payload = Buffer.from(text, 'utf8'), mask = randomBytes(4);
    let head;
    if (payload.length < 126) head = Buffer.from([0x81, 0x80 | payload.length]);
    else if (payload.length < 65536) { head = Buffer.alloc(4); head[0] = 0x81; head[1] = 0xfe; head.writeUInt16BE(payload.length, 2); }
    else { head = Buffer.alloc(10); head[0] = 0x81; head[1] = 0xff; head.writeBigUInt64BE(BigInt(payload.length), 2); }
    for (let i = 0; i < payload.length; i++) payload[i] ^= mask[i & 3];
    this.socket.write(Buffer.concat([head, mask, payload]));
  }
  close() { this.socket.destroy(); }
}
const ws = typeof WebSocket === 'function' ? new WebSocket(page.webSocketDebuggerUrl) : new MiniSocket(page.webSocketDebuggerUrl);
await new Promise((ok, no) => { ws.onopen = ok; ws.onerror = no; });
let nextId = 1;
const pending = new Map();
const handlers = [];
ws.onmessage = (m) => {
  const msg = JSON.parse(m.data);
  if (msg.id && pending.has(msg.id)) {
    const { ok, no } = pending.get(msg.id);
    pending.delete(msg.id);
    if (msg.error) no(new Error(JSON.stringify(msg.error))); else ok(msg.result);
  } else if (msg.method) for (const h of handlers) h(msg);
};
const send = (method, params = {}) => new Promise((ok, no) => {
  const id = nextId++;
  pending.set(id, { ok, no });
  ws.send(JSON.stringify({ id, method, params }));
});
const evaluate = async (expression) => (await send('Runtime.evaluate', { expression, returnByValue: true })).result.value;

// Game lines in arrival order; waiters look for one after a mark.
const lines = [];
const waiters = [];
function onLine(text) {
  lines.push(text);
  for (const w of [...waiters]) if (w.re.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.ok(text); }
  if (process.env.VERBOSE) log('page:', text);
  if (text.startsWith('coach: ')) touch(text.slice(7));
  else if (!/^level \d+: (READY|PLAYING)/.test(text)) log('page:', text);
}
const waitFor = (re, ms, what) => new Promise((ok, no) => {
  const w = { re, ok };
  waiters.push(w);
  setTimeout(() => { if (waiters.includes(w)) { waiters.splice(waiters.indexOf(w), 1); no(new Error('timed out waiting for ' + what)); } }, ms);
});
handlers.push((msg) => {
  if (msg.method === 'Runtime.consoleAPICalled') {
    const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
    if (msg.params.type === 'error' || msg.params.type === 'assert') fail('console error: ' + text);
    else if (/^puffgrove: /.test(text)) fail('game error: ' + text);
    for (const line of text.split('\n')) if (line) onLine(line);
  } else if (msg.method === 'Runtime.exceptionThrown') {
    fail('exception: ' + (msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text));
  } else if (msg.method === 'Log.entryAdded' && msg.params.entry.level === 'error') {
    fail('browser error: ' + msg.params.entry.text + ' ' + (msg.params.entry.url || ''));
  } else if (msg.method === 'Log.entryAdded' && msg.params.entry.level === 'warning') {
    log('browser warning: ' + msg.params.entry.text);
  }
});

// --- touches, where the coach says -------------------------------------------------------------
// Finger 1 steers, finger 2 farts, finger 3 taps. The steering finger stays down (back at its
// press point) when the coach lets go of the joystick, so it is still held while the fart
// button is pressed: two thumbs at once.
let rect = null;
const held = new Map();  // finger id -> {x, y}
const steer = { pressedAt: null, dragged: false };
let twoThumbFarts = 0;
const fingerOf = { joystick: 1, fart: 2, tap: 3 };
async function dispatch() {
  const points = [...held].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1 }));
  await send('Input.dispatchTouchEvent', { type: points.length ? 'touchMove' : 'touchEnd', touchPoints: points });
}
async function press(id, at) {
  held.set(id, at);
  const points = [...held].map(([i, p]) => ({ x: p.x, y: p.y, id: i, radiusX: 8, radiusY: 8, force: 1 }));
  await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
}
// The game prints a move every frame; the browser takes a while to acknowledge each touch.
// Commands wait here, and a move that a newer move of the same finger already replaces is
// dropped (a real finger would be there by now), so touches never fall further behind the game.
const waiting = [];
let pumping = false;
const lag = { worst: 0, total: 0, count: 0 };
function touch(command) {
  waiting.push({ command, seen: Date.now() });
  if (!pumping) pump().catch((e) => fail('touch: ' + e.message));
}
async function pump() {
  pumping = true;
  try {
    while (waiting.length) {
      const { command, seen } = waiting.shift();
      const [what, hand, fx, fy] = command.split(' ');
      if (what === 'move' && waiting.length && waiting[0].command.startsWith('move ' + hand + ' ')) continue;
      await perform(what, hand, Number(fx), Number(fy));
      const ms = Date.now() - seen;
      lag.worst = Math.max(lag.worst, ms);
      lag.total += ms;
      lag.count++;
    }
  } finally {
    pumping = false;
  }
}
async function perform(what, hand, fx, fy) {
  const at = { x: rect.left + fx * rect.width, y: rect.top + fy * rect.height };
  const id = fingerOf[hand];
  if (what === 'down') {
    if (held.has(id)) { held.delete(id); await dispatch(); }
    if (hand === 'fart' && held.has(1) && steer.dragged) twoThumbFarts++;
    if (hand === 'joystick') { steer.pressedAt = at; steer.dragged = false; }
    await press(id, at);
  } else if (what === 'move' && held.has(id)) {
    held.set(id, at);
    if (hand === 'joystick') steer.dragged = true;
    await dispatch();
  } else if (what === 'up' && held.has(id)) {
    if (hand === 'joystick') held.set(id, steer.pressedAt);
    else held.delete(id);
    await dispatch();
  }
}

// --- the run -----------------------------------------------------------------------------------
// Before the page's own scripts: time every animation-frame callback (the game's frame, wasm and
// its JS glue, up to the GL commands being queued) and note when the first one after start-up ends.
const frameTimer = `(() => {
  const raf = window.requestAnimationFrame.bind(window);
  const work = window.__work = { times: [], first: 0 };
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    try { callback(t); } finally {
      const end = performance.now();
      if (work.times.length < 100000) work.times.push(end - start);
      if (!work.first && window.Module && Module.calledRun) work.first = end;
    }
  });
})();`;

async function open(url) {
  held.clear();
  waiting.length = 0;
  const ready = waitFor(/^level \d+: READY/, 180000, 'the first level to be READY');
  await send('Page.navigate', { url });
  const line = await ready;
  rect = await evaluate('(() => { const r = Module.canvas.getBoundingClientRect(); return {left: r.left, top: r.top, width: r.width, height: r.height}; })()');
  // Times from the start of navigation (the page's time origin).
  const firstFrame = await waitUntil('window.__work.first', 60000, 'the first frame');
  return { line, firstFrame: Math.round(firstFrame) };
}

// Polls an expression in the page until it is truthy; returns its value.
async function waitUntil(expression, ms, what) {
  const until = Date.now() + ms;
  for (;;) {
    const value = await evaluate(expression);
    if (value) return value;
    if (Date.now() > until) throw new Error('timed out waiting for ' + what);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

const median = (a) => { const b = [...a].sort((x, y) => x - y); return b.length ? b[b.length >> 1] : 0; };
const percentile = (a, p) => { const b = [...a].sort((x, y) => x - y); return b.length ? b[Math.min(b.length - 1, Math.floor(p * b.length))] : 0; };

let code = 1;
try {
  await send('Runtime.enable');
  await send('Log.enable');
  await send('Page.enable');
  await send('Page.addScriptToEvaluateOnNewDocument', { source: frameTimer });
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true });
  await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

  const first = await open(pageUrl);
  log(`first frame ${first.firstFrame} ms after navigation began ("${first.line}")`);
  if (!/^level 1: READY/.test(first.line)) fail('a fresh browser should start at level 1, got: ' + first.line);

  await waitFor(/^level 1: PLAYING/, 120000, 'level 1 to start');
  const startedAt = Date.now();
  const framesAtStart = await evaluate('window.__work.times.length');
  log('level 1 playing');
  if (process.env.SHOT) {
    let n = 0;
    const shoot = setInterval(async () => {
      const shot = await send('Page.captureScreenshot', { format: 'png' });
      const file = `${process.env.SHOT}${n++}.png`;
      writeFileSync(file, Buffer.from(shot.data, 'base64'));
      log(`screenshot ${file}; fingers held: ${JSON.stringify([...held])}`);
    }, Number(process.env.SHOT_EVERY || 5000));
    setTimeout(() => clearInterval(shoot), winTimeoutMs);
  }
  // A lost try is played again by the game itself; the level has to be won in the time.
  const tries = [];
  let result;
  do {
    result = await waitFor(/^level \d+: (WIN|GAME_OVER)/, winTimeoutMs - (Date.now() - startedAt), 'level 1 to be won');
    tries.push(result);
    if (!/^level 1: /.test(result)) fail('expected level 1 to end, got: ' + result);
  } while (/GAME_OVER/.test(result));
  const seconds = (Date.now() - startedAt) / 1000;
  const times = (await evaluate('window.__work.times')).slice(framesAtStart);
  log(`level 1 won after ${tries.length} ${tries.length === 1 ? 'try' : 'tries'}: ${times.length} frames in ${seconds.toFixed(1)} s ` +
      `(${(times.length / seconds).toFixed(1)} fps); the page's own work per frame: median ${median(times).toFixed(2)} ms, ` +
      `90th percentile ${percentile(times, 0.9).toFixed(2)} ms`);
  log(`touches: ${lag.count}, lag from the game's line to the browser's acknowledgement mean ` +
      `${(lag.total / Math.max(1, lag.count)).toFixed(0)} ms, worst ${lag.worst} ms`);
  if (twoThumbFarts < 1) fail('no fart was started with the steering finger still down');
  else log(`${twoThumbFarts} fart(s) pressed while the steering finger was held`);

  // The tab is closed as soon as the win is in IndexedDB (the game copies it after each commit).
  const wonAt = Date.now();
  await waitUntil('!Module.progressSaving()', 30000, 'the win to be saved');
  log(`win saved ${Date.now() - wonAt} ms after the result line arrived; in the page the last commits took ` +
      `${JSON.stringify(await evaluate('Module.saveTimes.slice(-5)'))} ms to reach IndexedDB; ` +
      `copied files: ${(await evaluate('Module.savedFiles()')).join(', ')}; reloading`);
  const again = await open(pageUrl);
  log(`after reload: "${again.line}", first frame ${again.firstFrame} ms after navigation began`);
  if (!/^level 2: READY/.test(again.line)) fail('after the reload the game should go on at level 2, got: ' + again.line);
  code = failures.length ? 1 : 0;
} catch (e) {
  fail(e.message);
  log('last lines:\n  ' + lines.slice(-15).join('\n  '));
} finally {
  try { ws.close(); } catch {}
  chromium.kill();
  server.close();
  await new Promise((ok) => setTimeout(ok, 300));
  try { rmSync(profile, { recursive: true, force: true }); } catch {}
}
console.log(failures.length ? `browser test FAILED (${failures.length})` : 'browser test passed');
process.exit(failures.length ? 1 : code);
