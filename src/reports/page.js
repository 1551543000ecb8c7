// The sorting of the player table by a click on its heading (the page reads the same without it), inlined into the program at build time.
(function () {
  "use strict";
  var table = document.getElementById("players");
  var heads = table.tHead.rows[0].cells;
  var next = {ascending: "descending", descending: "ascending"};
  function key(row, column) {
    var cell = row.cells[column];
    var text = cell.getAttribute("data-sort") || cell.textContent;
    var number = parseFloat(text);
    return column === 0 ? text : isNaN(number) ? -Infinity : number;
  }
  function sortBy(column) {
    var head = heads[column];
    var order = next[head.getAttribute("aria-sort")] ||
        (column === 0 ? "ascending" : "descending");
    var sign = order === "ascending" ? 1 : -1;
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = key(a, column), y = key(b, column);
      return sign * ((x > y) - (x < y));
    });
    Array.prototype.forEach.call(heads, function (h) { h.removeAttribute("aria-sort"); });
    head.setAttribute("aria-sort", order);
    rows.forEach(function (row) { body.appendChild(row); });
  }
  Array.prototype.forEach.call(heads, function (head, column) {
    head.tabIndex = 0;
    head.addEventListener("click", function () { sortBy(column); });
    head.addEventListener("keydown", function (e) {
      if (e.key === "Enter" || e.key === " ") { e.preventDefault(); sortBy(column); }
    });
  });
  table.classList.add("sortable");
  table.title = "Click a heading to sort by it";
})();
