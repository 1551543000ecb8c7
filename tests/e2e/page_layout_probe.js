// The layout checks of page_browser.py, run in the page itself (added at the
// end of its body). It writes what it finds, a JSON array of problems, into
// a pre element of id "layout-probe", and, when the page is in a frame,
// sends it to the frame's page as a message:
// - the page itself scrolls sideways;
// - a heading cell of #players or #matrix (of the league's page: #standings,
//   #league-matrix, #nights) is clipped (its content larger than the cell);
// - a text of the chart lies outside the chart;
// - with the matrix box at the top of the screen and scrolled to its far
//   corner, its corner cell, its last heading cell, its last row's name or
//   the far corner cell is not in view (inside the box and on the screen);
// - on a phone, the player table scrolled to its far end without its
//   Player and Frags columns in view, or without a shadow as the cue.
(function () {
  "use strict";
  var problems = [];
  var slack = 1;
  function rect(el) { return el.getBoundingClientRect(); }
  function name(el) { return (el.textContent || "").trim().slice(0, 40); }
  var root = document.documentElement;
  if (root.scrollWidth > root.clientWidth + slack) {
    problems.push("the page scrolls sideways: " + root.scrollWidth + " > " + root.clientWidth);
  }
  ["players", "matrix", "standings", "league-matrix", "nights"].forEach(function (id) {
    var table = document.getElementById(id);
    if (!table || !table.tHead) return;
    Array.prototype.forEach.call(table.tHead.querySelectorAll("th"), function (th) {
      if (th.scrollWidth > th.clientWidth + slack || th.scrollHeight > th.clientHeight + slack) {
        problems.push("#" + id + " heading clipped: " + name(th) + " (" + th.scrollWidth + "x" +
                      th.scrollHeight + " in " + th.clientWidth + "x" + th.clientHeight + ")");
      }
    });
  });
  var svg = document.getElementById("chart");
  if (svg) {
    var box = rect(svg);
    Array.prototype.forEach.call(svg.querySelectorAll("text"), function (t) {
      var r = rect(t);
      if (r.left < box.left - slack || r.right > box.right + slack ||
          r.top < box.top - slack || r.bottom > box.bottom + slack) {
        problems.push("chart text outside the chart: " + name(t) + " " +
                      [r.left, r.top, r.right, r.bottom].map(Math.round) + " in " +
                      [box.left, box.top, box.right, box.bottom].map(Math.round));
      }
    });
  }
  ["matrix", "league-matrix"].forEach(function (id) {
    var matrix = document.getElementById(id);
    if (matrix && matrix.tBodies[0].rows.length) {
      // The box's top at the top of the screen, then the box scrolled to its
      // far corner: the heading row and the name column must still be in
      // view, inside the box and on the screen.
      var scroller = matrix.parentNode;
      window.scrollTo(0, rect(scroller).top + window.scrollY);
      scroller.scrollLeft = scroller.scrollWidth;
      scroller.scrollTop = scroller.scrollHeight;
      var box = rect(scroller);
      var view = {left: Math.max(box.left + scroller.clientLeft, 0),
                  top: Math.max(box.top + scroller.clientTop, 0)};
      view.right = Math.min(view.left + scroller.clientWidth, window.innerWidth);
      view.bottom = Math.min(view.top + scroller.clientHeight, window.innerHeight);
      function inView(el, what) {
        var r = rect(el);
        if (r.left < view.left - slack || r.right > view.right + slack ||
            r.top < view.top - slack || r.bottom > view.bottom + slack) {
          problems.push("matrix scrolled to its far corner: " + what + " out of view: " +
                        [r.left, r.top, r.right, r.bottom].map(Math.round) + " in " +
                        [view.left, view.top, view.right, view.bottom].map(Math.round));
        }
      }
      var heads = matrix.tHead.rows[0].cells;
      var rows = matrix.tBodies[0].rows;
      var last = rows[rows.length - 1];
      inView(heads[0], "the corner cell");
      inView(heads[heads.length - 1], "the last heading cell");
      inView(last.cells[0], "the last row's name");
      inView(last.cells[last.cells.length - 1], "the far corner cell");
    }
  });
  // On a phone, a player table wider than its box keeps its Player and
  // Frags columns in view when scrolled to its far end, the Frags cell's
  // shadow the cue that the rest scrolls.
  var players = document.getElementById("players");
  if (players && window.innerWidth <= 480 && players.tBodies[0].rows.length) {
    var holder = players.parentNode;
    if (holder.scrollWidth > holder.clientWidth + slack) {
      holder.scrollLeft = holder.scrollWidth;
      var hold = rect(holder);
      var first = players.tBodies[0].rows[0];
      [[first.cells[0], "Player"], [first.cells[1], "Frags"]].forEach(function (cell) {
        var r = rect(cell[0]);
        if (r.left < hold.left - slack || r.right > hold.left + holder.clientWidth + slack) {
          problems.push("player table scrolled to its far end: the " + cell[1] +
                        " column out of view: " + [r.left, r.right].map(Math.round) + " in " +
                        [hold.left, hold.left + holder.clientWidth].map(Math.round));
        }
      });
      if (window.getComputedStyle(first.cells[1]).boxShadow === "none") {
        problems.push("player table scrolls without a cue: no shadow on the Frags column");
      }
      holder.scrollLeft = 0;
    }
  }
  var out = document.createElement("pre");
  out.id = "layout-probe";
  out.textContent = JSON.stringify(problems);
  document.body.appendChild(out);
  // In a frame of the window's size, the frame's page gets the findings.
  if (window.parent !== window) window.parent.postMessage(out.textContent, "*");
})();
