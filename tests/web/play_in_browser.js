#!/usr/bin/env node
// Plays a play script (tests/play/*.play) in Chromium against the web build, as a person with a
// phone would: every tap, hold and drag is a real touch sent through the browser's input (so the
// page's pointer events, the bars around the frame and the game's hit testing are all on the way);
// waits count game seconds; expectations ask the running game. Then the page is reloaded: the saved
// progress must still be there, and no file of the first visit may come from the server again.
//
// usage: play_in_browser.js SITE_DIR SCRIPT SHOTS_DIR [--back=history] [--lang=LANG]
//   The page is served from SITE_DIR on a free local port; chromium is the one on PATH. With
//   --back=history the script's "key Escape" lines are the browser's back gesture, which must reach
//   the game as its back key and leave the page where it is. --lang plays in that language
//   (default en).
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { parseScript } = require('./play_script');

const [siteDir, scriptFile, shotsDir, ...options] = process.argv.slice(2);
const backByHistory = options.includes('--back=history');
const langOption = options.find((o) => o.startsWith('--lang='));
const lang = langOption ? langOption.slice('--lang='.length) : 'en';
if (!siteDir || !scriptFile || !shotsDir) {
  console.error('usage: play_in_browser.js SITE_DIR SCRIPT SHOTS_DIR');
  process.exit(2);
}
const scriptName = path.basename(scriptFile);
const commands = parseScript(fs.readFileSync(scriptFile, 'utf8'));
// A phone: portrait, two device px per CSS px, touch.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const WAIT_LIMIT_MS = 120000;  // no single command waits longer than this on the wall clock

function fail(c, message) {
  const where = c ? `${scriptName}:${c.line}: ` : `${scriptName}: `;
  throw new Error(where + message);
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '../../tools/serve_web.py'), siteDir, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.on('data', (data) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(data));
      if (m) resolve({ server, url: m[0] });
    });
  });
}

class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }
  query(what, arg) {
    return this.page.evaluate(([w, a]) => window.WhiskerRooms.page.query(w, a), [what, arg || '']);
  }
  async seconds() { return parseFloat(await this.query('time')) || 0; }
  // Polls until fn() is true; false when `gameSeconds` of game time passed first. Time while a
  // scene's files are still being fetched does not count: the script was written for a game whose
  // files are all at hand, and a player waits for the page to load.
  async until(fn, gameSeconds) {
    let counted = 0;
    let last = await this.seconds();
    const wallStart = Date.now();
    for (;;) {
      if (await fn()) return true;
      const now = await this.seconds();
      if (!(await this.query('waiting'))) counted += now - last;
      last = now;
      if (gameSeconds !== undefined && counted >= gameSeconds) return false;
      if (Date.now() - wallStart > WAIT_LIMIT_MS) throw new Error('the game stopped advancing');
      await this.page.waitForTimeout(8);
    }
  }
  async wait(seconds) {
    await this.until(async () => false, seconds);
  }
  async ready(scene) {
    const wallStart = Date.now();
    for (;;) {
      const started = await this.page.evaluate(() => !!(window.WhiskerRooms && window.WhiskerRooms.page.started()));
      if (started && (!scene || (await this.query('scene')) === scene) && !(await this.query('waiting'))) return;
      const errors = await this.page.evaluate(() => window.WhiskerRooms ? window.WhiskerRooms.page.errors : []);
      if (errors.length) throw new Error('the page reported: ' + errors.join('; '));
      if (Date.now() - wallStart > WAIT_LIMIT_MS) throw new Error('the game did not start' + (scene ? ' in ' + scene : ''));
      await this.page.waitForTimeout(50);
    }
  }
  async touch(type, x, y) {
    await this.cdp.send('Input.dispatchTouchEvent',
                        { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4 }] });
  }
  async point(c, target) {
    const state = await this.query('active', target);
    if (state === 'missing') fail(c, `expected ${target} to exist but saw no such object`);
    if (state !== 'active') fail(c, `expected ${target} active to tap but saw it inactive`);
    const at = await this.query('tap', target);
    if (!at) fail(c, `expected ${target} on screen with a collider or UI rect but saw none`);
    return at.split(' ').map(Number);
  }
}

async function run(game, shots) {
  let passed = 0;
  for (const c of commands) {
    const a = c.args;
    switch (c.verb) {
      case 'load':
        if (c !== commands[0]) fail(c, 'a load other than the first line is not played in the browser');
        break;
      case 'pref':
        fail(c, 'saved values set by the script are not played in the browser');
        break;
      case 'wait':
        await game.wait(parseFloat(a[0]));
        break;
      case 'tap':
      case 'hold': {
        const [x, y] = await game.point(c, a[0]);
        await game.touch('touchStart', x, y);
        if (c.verb === 'hold') await game.wait(parseFloat(a[1]));
        else await game.wait(1 / 60);
        await game.touch('touchEnd', x, y);
        break;
      }
      case 'drag': {
        const from = (await game.query('world', `${a[0]} ${a[1]}`)).split(' ').map(Number);
        const to = (await game.query('world', `${a[2]} ${a[3]}`)).split(' ').map(Number);
        if (from.length !== 2 || to.length !== 2) fail(c, 'expected a main camera to drag in but saw none');
        const seconds = parseFloat(a[4]);
        await game.touch('touchStart', from[0], from[1]);
        const start = await game.seconds();
        for (;;) {
          const t = seconds > 0 ? Math.min(1, ((await game.seconds()) - start) / seconds) : 1;
          await game.touch('touchMove', from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t);
          if (t >= 1) break;
          await game.page.waitForTimeout(16);
        }
        await game.touch('touchEnd', to[0], to[1]);
        break;
      }
      case 'wait-until': {
        const timeout = a.length > 2 ? parseFloat(a[2]) : 10;
        const ok = await game.until(async () => (await game.query('active', a[1])) === 'active', timeout);
        if (!ok) fail(c, `expected ${a[1]} active within ${timeout} s but saw it ${await game.query('active', a[1])}`);
        break;
      }
      case 'expect': {
        // A scene whose files are still being fetched is not there yet: the page is loading it.
        if (a[0] === 'scene') await game.ready();
        // The game checks its own expectation, as in the desktop's runs.
        const failure = await game.query('expect', a.join(' '));
        if (failure) fail(c, failure);
        break;
      }
      case 'screenshot':
        await game.page.screenshot({ path: path.join(shots, a[0] + '.png') });
        break;
      case 'key':
        if (a[0] !== 'Escape' && a[0] !== 'Back') fail(c, `expected the back key but saw '${a[0]}'`);
        if (backByHistory) {
          const before = game.page.url();
          await game.page.evaluate(() => history.back());
          // The back key is down for a moment, as a press is.
          await game.wait(0.1);
          if (game.page.url() !== before) fail(c, `expected the page to stay at ${before} but saw ${game.page.url()}`);
        } else {
          await game.page.keyboard.down('Escape');
          await game.wait(1 / 30);
          await game.page.keyboard.up('Escape');
        }
        break;
      default:
        fail(c, `expected a known command but saw '${c.verb}'`);
    }
    ++passed;
  }
  return passed;
}

async function main() {
  fs.mkdirSync(shotsDir, { recursive: true });
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const { server, url } = await serve();
  const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'] });
  const problems = [];
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    page.on('console', (m) => {
      if (/whisker-rooms|Error|error/.test(m.text())) console.log('page: ' + m.text());
    });
    // Asset requests that went past the page's cache: the service worker's own fetches, and on the
    // second visit also the page's where no worker is in between. A file the worker fetched on the
    // first visit must come from its cache on the second. (What the page fetched before the worker
    // took over is left to the HTTP cache.)
    const fromNetwork = [new Set(), new Set()];
    let visit = 0;
    context.on('requestfinished', async (r) => {
      if (!/\/assets\//.test(r.url())) return;
      const response = await r.response();
      const pastCache = r.serviceWorker() || (visit === 1 && !(response && response.fromServiceWorker()));
      if (pastCache) fromNetwork[visit].add(r.url());
    });
    const cdp = await context.newCDPSession(page);
    const game = new Game(page, cdp);
    const first = commands.length && commands[0].verb === 'load' ? commands[0].args[0] : '';
    const query = '?lang=' + encodeURIComponent(lang) + '&fresh' + (first ? '&scene=' + encodeURIComponent(first) : '');
    await page.goto(url + query);
    await game.ready(first);
    const passed = await run(game, shotsDir);
    const sound = await page.evaluate(() => window.WhiskerRooms.sound.state());
    const lateFiles = await page.evaluate(() => window.WhiskerRooms.page.lateFetches);
    const late = lateFiles.length + (lateFiles.length ? ': ' + lateFiles.slice(0, 8).join(', ') : '');
    const prefs = {};
    for (const c of commands) {
      if (c.verb === 'expect' && c.args[0] === 'pref') prefs[c.args[1]] = c.args[2];
    }
    // A reload starts the game again from its first scene: the progress must have been kept.
    visit = 1;
    await page.goto(url + '?lang=' + encodeURIComponent(lang));
    await game.ready();
    for (const [key, value] of Object.entries(prefs)) {
      const seen = await game.query('pref', key);
      if (seen === '' || Math.abs(parseFloat(seen) - parseFloat(value)) > 1e-4) {
        fail(null, `expected pref ${key} = ${value} kept after a reload but saw ${seen === '' ? 'it unset' : seen}`);
      }
    }
    await game.wait(1.5);
    await page.screenshot({ path: path.join(shotsDir, 'after_reload.png') });
    const cached = await page.evaluate(() => !!(navigator.serviceWorker && navigator.serviceWorker.controller));
    const refetched = [...fromNetwork[1]].filter((u) => fromNetwork[0].has(u));
    if (refetched.length) {
      problems.push(`after the reload ${refetched.length} files came from the server again, e.g. ${refetched[0]}`);
    }
    if (!cached) problems.push('no service worker controls the page after the reload');
    if (sound.context === 'running' && sound.started === 0) problems.push('the touches started the sound but no voice played');
    const errors = await page.evaluate(() => window.WhiskerRooms.page.errors);
    problems.push(...errors.map((e) => 'the page reported: ' + e));
    if (problems.length) throw new Error(problems.join('\n'));
    console.log(`${scriptName}: ${passed} commands passed in the browser, progress kept after a reload, ` +
                `${fromNetwork[0].size} files fetched on the first visit and none of them again ` +
                `(sound ${sound.context}, ${sound.started} voices; files fetched on first use: ${late})`);
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
