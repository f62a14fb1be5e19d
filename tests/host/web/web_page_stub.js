// The page's half of the browser host as web_host_test.cpp needs it in Node.js: events the test
// queues, turns given to the "browser" (each may queue events of its own, as keys pressed while
// the program runs do), and counts of what the host asked for.
Module.page = {
  events: [],
  duringTurn: [],  // events queued at the next turn given to the browser
  turns: [],       // performance.now() at each turn
  waits: [],       // how long each wait for an event was to last at most (-1: for ever)
  presents: 0,
  inputAt: null,
  nextEvent(buffer, capacity) {
    const event = this.events.shift();
    if (!event) return 0;
    stringToUTF8(event.text, buffer, capacity);
    return event.kind;
  },
  async eventArrived(milliseconds) {
    // The program waits: whatever the test queued for later arrives now, or the time is up.
    this.waits.push(milliseconds);
    this.events.push(...this.duringTurn.splice(0));
  },
  async yieldToBrowser() {
    this.turns.push(performance.now());
    this.events.push(...this.duringTurn.splice(0));
  },
  present() { this.presents++; },
  placeInput(column, row) { this.inputAt = [column, row]; },
  toggleFullscreen() {},
  setPalettes() {},
  downloadName() { return "prism-20000101-120000.png"; },
  savePng() {},
  showError() {},
};
