import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

/** What a record type allows at one place of an answer, read from the TypeScript types. */
export interface Shape {
  kinds: Set<'string' | 'number' | 'boolean' | 'null'>;
  /** The only texts allowed, when the type is a union of string literals. */
  literals: Set<string> | null;
  object: Map<string, { optional: boolean; shape: Shape }> | null;
  array: Shape | null;
}

const BRIDGE = resolve(dirname(fileURLToPath(import.meta.url)), '../../src/bridge');
/** Where the page calls the native commands: the typed wrappers, and the host calls that save a file. */
const CALLERS = [resolve(BRIDGE, 'commands.ts'), resolve(BRIDGE, 'host-calls.ts')];

function emptyShape(): Shape {
  return { kinds: new Set(), literals: null, object: null, array: null };
}

function addMember(checker: ts.TypeChecker, t: ts.Type, into: Shape, anyText: { on: boolean }): void {
  const f = t.flags;
  if (f & ts.TypeFlags.Undefined) return;
  if (f & ts.TypeFlags.Null) into.kinds.add('null');
  else if (f & ts.TypeFlags.StringLiteral) {
    into.kinds.add('string');
    (into.literals ??= new Set()).add((t as ts.StringLiteralType).value);
  } else if (f & (ts.TypeFlags.String | ts.TypeFlags.TemplateLiteral)) {
    into.kinds.add('string');
    anyText.on = true;
  } else if (f & ts.TypeFlags.NumberLike) into.kinds.add('number');
  else if (f & ts.TypeFlags.BooleanLike) into.kinds.add('boolean');
  else if (checker.isArrayType(t)) into.array = shapeOf(checker, checker.getTypeArguments(t as ts.TypeReference)[0]);
  else if (f & ts.TypeFlags.Object) into.object = members(checker, t);
  else throw new Error(`no JSON form for the type ${checker.typeToString(t)}`);
}

function members(checker: ts.TypeChecker, t: ts.Type): Shape['object'] {
  const out: NonNullable<Shape['object']> = new Map();
  for (const p of checker.getPropertiesOfType(t)) {
    // An optional member's type holds undefined, which JSON has not: it is passed over.
    const optional = (p.flags & ts.SymbolFlags.Optional) !== 0;
    out.set(p.name, { optional, shape: shapeOf(checker, checker.getTypeOfSymbol(p)) });
  }
  return out;
}

function shapeOf(checker: ts.TypeChecker, t: ts.Type): Shape {
  const shape = emptyShape();
  const anyText = { on: false };
  // boolean is the union true | false; its members are taken like any other union's.
  for (const member of t.isUnion() ? t.types : [t]) addMember(checker, member, shape, anyText);
  if (anyText.on) shape.literals = null;
  return shape;
}

/** Each native command's answer as the bridge types it: `call<T>('name', …)` or `hostInvoke<T>('name', …)`. */
export function replyShapes(): Map<string, Shape> {
  const program = ts.createProgram(CALLERS, {
    strict: true,
    noEmit: true,
    skipLibCheck: true,
    target: ts.ScriptTarget.ES2022,
    module: ts.ModuleKind.ESNext,
    moduleResolution: ts.ModuleResolutionKind.Bundler,
    allowImportingTsExtensions: true,
    types: [],
  });
  const checker = program.getTypeChecker();
  const shapes = new Map<string, Shape>();
  const visit = (node: ts.Node): void => {
    if (
      ts.isCallExpression(node) &&
      ts.isIdentifier(node.expression) &&
      ['call', 'hostInvoke'].includes(node.expression.text) &&
      node.typeArguments?.length === 1 &&
      node.arguments[0] &&
      ts.isStringLiteral(node.arguments[0]) &&
      !node.arguments[0].text.startsWith('host.')
    ) {
      shapes.set(node.arguments[0].text, shapeOf(checker, checker.getTypeFromTypeNode(node.typeArguments[0])));
    }
    ts.forEachChild(node, visit);
  };
  for (const file of CALLERS) visit(program.getSourceFile(file)!);
  return shapes;
}
