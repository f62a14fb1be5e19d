#!/usr/bin/env python3
"""Serves the page's folder as any static web server would, with the MIME types it needs, and
prints the addresses a browser types to reach it: this machine's only, or with 0.0.0.0 (or an
address of this machine) every address it has on the room's network.

Usage: serve-web.py FOLDER ADDRESS PORT
"""
import errno
import functools
import http.server
import socket
import subprocess
import sys


def network_addresses():
    """This machine's IPv4 addresses other than loopback, as `hostname -I` lists them."""
    try:
        listed = subprocess.run(["hostname", "-I"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        listed = ""
    addresses = [a for a in listed.split() if "." in a and not a.startswith("127.")]
    if not addresses:
        # The address the machine would send from: no packet is sent.
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            try:
                probe.connect(("192.0.2.1", 9))
                addresses = [probe.getsockname()[0]]
            except OSError:
                pass
    return addresses


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".bin": "application/octet-stream",
        "": "text/plain; charset=utf-8",  # LICENSE, THIRD-PARTY
    }


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    folder, address = sys.argv[1], sys.argv[2]
    if not sys.argv[3].isdigit() or not 0 < int(sys.argv[3]) < 65536:
        sys.exit(f"prism: WEB_PORT={sys.argv[3]} is no port number; give one from 1 to 65535")
    port = int(sys.argv[3])
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer((address, port), handler)
    except OSError as error:
        advice = ("choose another port with WEB_PORT=" if error.errno == errno.EADDRINUSE
                  else "WEB_BIND must be an address of this machine, or 0.0.0.0 for all of them")
        sys.exit(f"prism: cannot serve the page on {address}:{port} ({error.strerror}); {advice}")
    if address in ("0.0.0.0", ""):
        shown = ["127.0.0.1"] + network_addresses()
    else:
        shown = [address]
    print("prism: the page is at", flush=True)
    for shown_address in shown:
        where = " (this machine only)" if shown_address.startswith("127.") else ""
        print(f"  http://{shown_address}:{port}/{where}", flush=True)
    if address.startswith("127."):
        print("prism: to reach it from tablets in the room, run make serve-web WEB_BIND=0.0.0.0", flush=True)
    print("prism: Ctrl+C stops the server", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
