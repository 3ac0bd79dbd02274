// Drawing on the page's 2D canvas for the game: pictures decoded by the browser (SVG rasterised
// at the size it is drawn, PNG decoded once), tinted copies where a colour other than white asks
// for one, text with the browser's fonts, and masked runs through two scratch canvases (a run in
// a rectangle through a clip). Also the XML reader on the browser's DOMParser.
'use strict';
var WhiskerRooms = window.WhiskerRooms || {};
window.WhiskerRooms = WhiskerRooms;

WhiskerRooms.draw = (function () {
  var canvas = null, ctx = null;
  var run = null, runCtx = null, masks = null, masksCtx = null;
  var target = null;  // the context drawn on now
  var frame = {x: 0, top: 0, w: 0, h: 0};
  var pictures = {};  // file -> {svg, source (PNG bitmap or SVG image), rasters: [{w, h, bitmap, pending, used}]}
  var tints = new Map();  // bitmap -> {key -> canvas}
  var frameNo = 0;
  var clipped = false;  // the canvas's state holds the frame's clip
  var rasterisations = 0;

  function bytesOf(file) { return Module.FS.readFile(file); }

  function picture(file, isSvg) {
    var p = pictures[file];
    if (p) return p;
    p = pictures[file] = {svg: isSvg, source: null, failed: false, rasters: [], lastRaster: -1000};
    var blob;
    try {
      blob = new Blob([bytesOf(file)], {type: isSvg ? 'image/svg+xml' : 'image/png'});
    } catch (e) {
      p.failed = true;
      console.warn('whisker-rooms: cannot read the picture ' + file);
      return p;
    }
    if (isSvg) {
      var img = new Image();
      var url = URL.createObjectURL(blob);
      img.src = url;
      img.decode().then(function () { p.source = img; }, function () {
        p.failed = true;
        console.warn('whisker-rooms: cannot decode the picture ' + file);
      }).finally(function () { URL.revokeObjectURL(url); });
    } else {
      createImageBitmap(blob).then(function (bitmap) { p.source = bitmap; }, function () {
        p.failed = true;
        console.warn('whisker-rooms: cannot decode the picture ' + file);
      });
    }
    return p;
  }

  // An SVG raster serves a drawing no larger than it and at most a fifth smaller; a picture that
  // was rasterised moments ago (a size animation) gets headroom so it is not redone every frame.
  function svgRaster(p, w, h) {
    var best = null;
    for (var i = 0; i < p.rasters.length; ++i) {
      var r = p.rasters[i];
      if (r.w >= Math.floor(w) && r.w * 0.8 <= w + 0.5 && (!best || r.w < best.w)) best = r;
    }
    if (best) {
      best.used = frameNo;
      return best.bitmap;
    }
    var recent = frameNo - p.lastRaster < 30;
    var rw = Math.max(1, Math.min(4096, Math.ceil(w * (recent ? 1.25 : 1))));
    var rh = Math.max(1, Math.min(4096, Math.ceil(h * rw / Math.max(w, 0.01))));
    var raster = {w: rw, h: rh, bitmap: null, used: frameNo};
    p.rasters.push(raster);
    p.lastRaster = frameNo;
    ++rasterisations;
    createImageBitmap(p.source, {resizeWidth: rw, resizeHeight: rh, resizeQuality: 'high'}).then(function (b) {
      raster.bitmap = b;
    }, function () {
      // Some browsers take no size for an SVG source: rasterise on a canvas instead.
      var c = document.createElement('canvas');
      c.width = rw;
      c.height = rh;
      c.getContext('2d').drawImage(p.source, 0, 0, rw, rh);
      raster.bitmap = c;
    });
    // While the new raster is made, a smaller one is drawn stretched rather than nothing.
    var fallback = null;
    for (var j = 0; j < p.rasters.length; ++j) {
      if (p.rasters[j].bitmap && (!fallback || p.rasters[j].w > fallback.w)) fallback = p.rasters[j];
    }
    return fallback ? fallback.bitmap : null;
  }

  // Drops SVG rasters not drawn for a while (pictures of views left long ago).
  function dropOld() {
    Object.keys(pictures).forEach(function (file) {
      var p = pictures[file];
      p.rasters = p.rasters.filter(function (r) {
        var keep = !r.bitmap || frameNo - r.used < 600;
        if (!keep) {
          if (r.bitmap.close) r.bitmap.close();
          tints.delete(r.bitmap);
        }
        return keep;
      });
    });
  }

  function tinted(bitmap, r, g, b) {
    if (r >= 0.999 && g >= 0.999 && b >= 0.999) return bitmap;
    var key = Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255);
    var byColour = tints.get(bitmap);
    if (!byColour) tints.set(bitmap, byColour = new Map());
    var c = byColour.get(key);
    if (c) {
      // Most recently used last: a colour animation keeps only its last few steps.
      byColour.delete(key);
      byColour.set(key, c);
      return c;
    }
    if (byColour.size >= 8) byColour.delete(byColour.keys().next().value);
    c = document.createElement('canvas');
    c.width = bitmap.width;
    c.height = bitmap.height;
    var k = c.getContext('2d');
    k.drawImage(bitmap, 0, 0);
    // Multiply the colour in, then keep the picture's own alpha.
    k.globalCompositeOperation = 'multiply';
    k.fillStyle = 'rgb(' + key + ')';
    k.fillRect(0, 0, c.width, c.height);
    k.globalCompositeOperation = 'destination-in';
    k.drawImage(bitmap, 0, 0);
    byColour.set(key, c);
    return c;
  }

  function scratch(old) {
    var c = old || document.createElement('canvas');
    if (c.width !== frame.w || c.height !== frame.h) {
      c.width = frame.w;
      c.height = frame.h;
    }
    return c;
  }

  function setMatrix(k, a, b, c, d, e, f) {
    // Frame-local px; on the canvas itself the frame sits at its place between the bars.
    var ox = k === ctx ? frame.x : 0, oy = k === ctx ? frame.top : 0;
    k.setTransform(a, b, c, d, e + ox, f + oy);
  }

  // Breaks text into lines no wider than maxWidth: at newlines, spaces, and between CJK characters.
  function breakLines(k, text, maxWidth) {
    var out = [];
    text.split('\n').forEach(function (para) {
      if (maxWidth <= 0 || k.measureText(para).width <= maxWidth) {
        out.push(para);
        return;
      }
      var tokens = para.match(/[\u2E80-\u9FFF\uAC00-\uD7AF\uF900-\uFAFF\uFF00-\uFFEF][\u3001\u3002\uFF0C\uFF0E\uFF1F\uFF01\u300D\u300F\u3063\u30C3\u30FC\uFF09]*|\s+|[^\s\u2E80-\u9FFF\uAC00-\uD7AF\uF900-\uFAFF\uFF00-\uFFEF]+/g) || [];
      var line = '';
      tokens.forEach(function (t) {
        var tryLine = line + t;
        if (line && k.measureText(tryLine).width > maxWidth) {
          out.push(line.replace(/\s+$/, ''));
          line = /^\s+$/.test(t) ? '' : t;
        } else {
          line = tryLine;
        }
      });
      out.push(line);
    });
    return out;
  }

  function fontFor(lang) {
    var face = /^ko/.test(lang) ? 'KR' : /^zh[-_](Hant|TW|HK)/.test(lang) ? 'TC' : /^zh/.test(lang) ? 'SC' : 'JP';
    return '"Noto Sans CJK ' + face + '", "Noto Sans ' + face + '", "Noto Sans", sans-serif';
  }

  return {
    attach: function (c) {
      canvas = c;
      ctx = canvas.getContext('2d', {alpha: false});
    },
    beginFrame: function (cw, ch, fx, ftop, fw, fh, r, g, b) {
      ++frameNo;
      if (frameNo % 300 === 0) dropOld();
      frame = {x: fx, top: ftop, w: fw, h: fh};
      if (clipped) ctx.restore();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = 'source-over';
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, cw, ch);
      ctx.fillStyle = 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
      ctx.fillRect(fx, ftop, fw, fh);
      // Nothing of the frame spills onto the bars.
      ctx.save();
      ctx.beginPath();
      ctx.rect(fx, ftop, fw, fh);
      ctx.clip();
      clipped = true;
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'high';
      target = ctx;
    },
    setTarget: function (t) {
      if (t === 0) {
        target = ctx;
        return;
      }
      var c = scratch(t === 1 ? run : masks);
      var k = c.getContext('2d');
      k.setTransform(1, 0, 0, 1, 0, 0);
      k.globalAlpha = 1;
      k.globalCompositeOperation = 'source-over';
      k.clearRect(0, 0, c.width, c.height);
      if (t === 1) {
        run = c;
        runCtx = k;
      } else {
        masks = c;
        masksCtx = k;
      }
      target = k;
    },
    image: function (file, isSvg, w, h, a, b, c, d, e, f, r, g, bl, alpha) {
      var p = picture(file, isSvg);
      if (p.failed || !p.source) return false;
      var bitmap = isSvg ? svgRaster(p, w, h) : p.source;
      if (!bitmap) return false;
      var k = target;
      setMatrix(k, a / bitmap.width, b / bitmap.width, c / bitmap.height, d / bitmap.height, e, f);
      k.globalAlpha = Math.max(0, Math.min(1, alpha));
      k.drawImage(tinted(bitmap, r, g, bl), 0, 0);
      k.globalAlpha = 1;
      return true;
    },
    fill: function (a, b, c, d, e, f, r, g, bl, alpha) {
      var k = target;
      setMatrix(k, a, b, c, d, e, f);
      k.globalAlpha = Math.max(0, Math.min(1, alpha));
      k.fillStyle = 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(bl * 255) + ')';
      k.fillRect(0, 0, 1, 1);
      k.globalAlpha = 1;
    },
    text: function (text, lang, size, align, r, g, bl, alpha, x, y, w, h) {
      var k = target;
      var ox = k === ctx ? frame.x : 0, oy = k === ctx ? frame.top : 0;
      k.setTransform(1, 0, 0, 1, ox, oy);
      k.font = Math.round(size) + 'px ' + fontFor(lang);
      k.textBaseline = 'top';
      k.textAlign = 'left';
      var lines = breakLines(k, text, w);
      var lineSkip = Math.round(size * 1.45);
      var blockHeight = lineSkip * (lines.length - 1) + Math.round(size * 1.2);
      var row = Math.floor(align / 3), col = align % 3;
      var top = row === 0 ? y : row === 1 ? y + (h - blockHeight) / 2 : y + h - blockHeight;
      k.globalAlpha = Math.max(0, Math.min(1, alpha));
      k.fillStyle = 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(bl * 255) + ')';
      lines.forEach(function (line, i) {
        var lw = k.measureText(line).width;
        var left = col === 0 ? x : col === 1 ? x + (w - lw) / 2 : x + w - lw;
        k.fillText(line, Math.round(left), Math.round(top + i * lineSkip + size * 0.1));
      });
      k.globalAlpha = 1;
    },
    composeRun: function (inside) {
      runCtx.setTransform(1, 0, 0, 1, 0, 0);
      runCtx.globalCompositeOperation = inside ? 'destination-in' : 'destination-out';
      runCtx.drawImage(masks, 0, 0);
      runCtx.globalCompositeOperation = 'source-over';
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(run, frame.x, frame.top);
      target = ctx;
    },
    // A run inside a rectangular mask: clipped on the canvas itself, no scratch canvases.
    clipBegin: function (x, y, w, h) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(frame.x + x, frame.top + y, w, h);
      ctx.clip();
      target = ctx;
    },
    clipEnd: function () { ctx.restore(); },
    stats: function () { return {rasterisations: rasterisations, pictures: Object.keys(pictures).length}; },
  };
})();

WhiskerRooms.xml = {
  // The game's XML texts as a small JSON tree: [name, {attributes}, [children or texts]].
  parse: function (text, maxDepth) {
    var doc = new DOMParser().parseFromString(text, 'application/xml');
    var error = doc.getElementsByTagName('parsererror')[0];
    if (error) {
      var message = (error.textContent || 'not well-formed').replace(/\s+/g, ' ').trim();
      var line = /line (\d+)/.exec(message);
      return JSON.stringify({error: (line ? 'line ' + line[1] + ': ' : '') + message});
    }
    // Walked without recursion; a text nested deeper than the limit is refused before anything reads it.
    var root = [doc.documentElement.nodeName, {}, []];
    var stack = [[doc.documentElement, root, 1]];
    while (stack.length) {
      var top = stack.pop();
      var node = top[0], out = top[1], depth = top[2];
      if (depth > maxDepth) return JSON.stringify({error: 'elements nested deeper than ' + maxDepth + ' levels'});
      for (var i = 0; i < node.attributes.length; ++i) out[1][node.attributes[i].name] = node.attributes[i].value;
      for (var c = node.firstChild; c; c = c.nextSibling) {
        if (c.nodeType === 1) {
          var child = [c.nodeName, {}, []];
          out[2].push(child);
          stack.push([c, child, depth + 1]);
        } else if (c.nodeType === 4 || (c.nodeType === 3 && /\S/.test(c.nodeValue))) {
          // Whitespace alone between elements is layout, not text (as the desktop's reader sees it).
          out[2].push(c.nodeValue);
        }
      }
    }
    return JSON.stringify({root: root});
  },
};
