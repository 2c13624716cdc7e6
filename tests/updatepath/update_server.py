#!/usr/bin/env python3
"""The update server of the update path test: HTTPS on 127.0.0.1 only.

Serves the files of ROOT under /users/member/files/ to requests carrying
the Basic authorization of --auth, and 401 to others. A file NAME.mode
beside a file changes how it is sent: "truncate" announces the whole length
and closes after half, "slow" sends one byte a second. Every request is
logged as "<path> <authorized>" to --log. Writes its port to --port-file
once it listens, and ends by itself after --lifetime seconds.
"""

import argparse
import base64
import http.server
import os
import ssl
import sys
import threading
import time

AREA = "/users/member/files/"


def main():
    parser = argparse.ArgumentParser()
    for name in ("--cert", "--key", "--root", "--port-file", "--auth", "--log"):
        parser.add_argument(name, required=True)
    parser.add_argument("--lifetime", type=float, required=True)
    options = parser.parse_args()
    expected = "Basic " + base64.b64encode(options.auth.encode()).decode()
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, format, *args):
            pass

        def do_GET(self):
            authorized = self.headers.get("Authorization") == expected
            with log_lock, open(options.log, "a") as log:
                log.write("%s %s\n" % (self.path, "yes" if authorized else "no"))
            name = self.path[len(AREA):] if self.path.startswith(AREA) else ""
            path = os.path.join(options.root, name)
            if not authorized:
                return self.answer(401, b"unauthorized")
            if "/" in name or not name or not os.path.isfile(path):
                return self.answer(404, b"not here")
            with open(path, "rb") as served:
                body = served.read()
            mode = ""
            if os.path.isfile(path + ".mode"):
                with open(path + ".mode") as mode_file:
                    mode = mode_file.read().strip()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                if mode == "truncate":
                    self.wfile.write(body[:len(body) // 2])
                    self.wfile.flush()
                elif mode == "slow":
                    for i in range(len(body)):
                        self.wfile.write(body[i:i + 1])
                        self.wfile.flush()
                        time.sleep(1)
                else:
                    self.wfile.write(body)
            except OSError:
                pass   # the client gave up
            self.close_connection = True

        def answer(self, status, body):
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    # Whatever the test does, the server is gone after its lifetime.
    threading.Timer(options.lifetime, lambda: os._exit(0)).start()
    with open(options.port_file + ".part", "w") as port_file:
        port_file.write(str(server.server_address[1]))
    os.replace(options.port_file + ".part", options.port_file)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
