// Reads a play script (the format of tests/play/*.play) into commands: {line, verb, args}.
'use strict';

function parseScript(text) {
  const commands = [];
  text.split('\n').forEach((raw, i) => {
    const line = raw.trim();
    if (!line || line.startsWith('#')) return;
    const words = line.split(/\s+/);
    commands.push({ line: i + 1, verb: words[0], args: words.slice(1), text: line });
  });
  return commands;
}

module.exports = { parseScript };
