// The game's sound in the browser: one WebAudio voice (a buffer source through its own gain node)
// for each playing game sound source, every gain into one master gain (the game's volume). The
// audio context starts on the first touch or key, as browsers ask; until then voices are only
// remembered. Files are decoded once by the browser.
'use strict';
var WhiskerRooms = window.WhiskerRooms || {};
window.WhiskerRooms = WhiskerRooms;

WhiskerRooms.sound = (function () {
  var context = null, master = null;
  var buffers = {};   // file -> {buffer, pending, failed}
  var voices = new Map();  // source id -> voice
  var seen = new Set();
  var listenerPaused = false;
  var started = 0;    // voices started so far (the test reads it)

  function clip(file) {
    var c = buffers[file];
    if (c) return c;
    c = buffers[file] = {buffer: null, failed: false};
    var bytes;
    try {
      bytes = Module.FS.readFile(file);
    } catch (e) {
      c.failed = true;
      return c;
    }
    // decodeAudioData takes the buffer over: hand it a copy of the file's bytes.
    context.decodeAudioData(bytes.slice().buffer).then(function (b) { c.buffer = b; }, function () {
      c.failed = true;
      console.warn('whisker-rooms: cannot decode the sound ' + file);
    });
    return c;
  }

  function stopNode(v) {
    if (!v.node) return;
    try { v.node.stop(); } catch (e) { /* never started */ }
    v.node.disconnect();
    v.node = null;
  }

  // Where the voice is in its clip now, in seconds.
  function position(v) {
    if (!v.node || !v.buffer) return v.offset;
    var t = v.offset + (context.currentTime - v.startedAt);
    return v.loop ? t % v.buffer.duration : Math.min(t, v.buffer.duration);
  }

  function startNode(v) {
    var node = context.createBufferSource();
    node.buffer = v.buffer;
    node.loop = v.loop;
    node.connect(v.gain);
    var at = v.offset;
    if (at >= v.buffer.duration) {
      if (!v.loop) return;
      at = at % v.buffer.duration;
    }
    node.start(0, at);
    v.node = node;
    v.startedAt = context.currentTime;
    v.offset = at;
    ++started;
  }

  return {
    unlock: function () {
      if (!context) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return;
        context = new Ctx();
        master = context.createGain();
        master.connect(context.destination);
      }
      if (context.state === 'suspended') context.resume();
    },
    begin: function (masterVolume, paused) {
      seen.clear();
      listenerPaused = paused;
      if (master) master.gain.value = masterVolume;
    },
    voice: function (id, serial, file, loop, gain, paused) {
      seen.add(id);
      if (!context) return;  // silent until the first touch
      var v = voices.get(id);
      if (!v || v.serial !== serial || v.file !== file) {
        if (v) {
          stopNode(v);
          v.gain.disconnect();
        }
        v = {serial: serial, file: file, loop: loop, gain: context.createGain(), node: null, buffer: null, offset: 0,
             startedAt: 0, clip: clip(file)};
        v.gain.connect(master);
        voices.set(id, v);
      }
      v.gain.gain.value = gain;
      if (!v.buffer) {
        if (!v.clip.buffer) return;  // still decoding: starts when ready
        v.buffer = v.clip.buffer;
      }
      var hold = paused || listenerPaused || context.state !== 'running';
      if (hold && v.node) {
        v.offset = position(v);
        stopNode(v);
      } else if (!hold && !v.node) {
        startNode(v);
      }
    },
    end: function () {
      voices.forEach(function (v, id) {
        if (seen.has(id)) return;
        stopNode(v);
        v.gain.disconnect();
        voices.delete(id);
      });
    },
    // A hidden page falls silent and picks up where it was when shown again.
    setHidden: function (hidden) {
      if (!context) return;
      if (hidden && context.state === 'running') context.suspend();
      if (!hidden && context.state === 'suspended') context.resume();
    },
    state: function () {
      return {context: context ? context.state : 'none', voices: voices.size, started: started};
    },
  };
})();
