"""What the checks' own tests share: a small tree written to a fresh folder, and a check run on it."""
import os
import subprocess
import sys
import tempfile

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts')


def write_tree(files):
    """Writes {relative path: text} under a new temporary folder and returns the folder."""
    root = tempfile.mkdtemp()
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)
    return root


def run_check(name, root):
    """The exit code and the output of scripts/NAME run on the tree at root."""
    done = subprocess.run([sys.executable, os.path.join(SCRIPTS, name), '--root', root],
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr
